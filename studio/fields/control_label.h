#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace velloran {

// A label for a control: its mnemonic takes the focus to the control (not to a box around it,
// which would not take it), and its text, without & and :, names the control for screen readers.
QLabel* ControlLabel(const QString& text, QWidget* control, QWidget* parent);

} // namespace velloran
