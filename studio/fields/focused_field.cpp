#include "studio/fields/focused_field.h"

#include <QApplication>
#include <QWidget>

namespace velloran {

void SendFocusedField() {
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return;
    focused->clearFocus();
    focused->setFocus(Qt::OtherFocusReason);
}

} // namespace velloran
