/*
 * Routes Qt's event delivery through ShowingErrors.
 */
#include "ui/application.h"

#include "ui/error_box.h"

namespace velloran {

bool TApplication::notify(QObject* receiver, QEvent* event) {
    // Remains false if delivery throws before the assignment.
    bool handled = false;
    ShowingErrors([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace velloran
