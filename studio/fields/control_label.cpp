#include "studio/fields/control_label.h"

#include <QLabel>

namespace velloran {

QLabel* ControlLabel(const QString& text, QWidget* control, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(control);
    control->setAccessibleName(QString(text).remove('&').remove(':'));
    return label;
}

} // namespace velloran
