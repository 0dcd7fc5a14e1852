#include "studio/fields/number_field.h"

#include <algorithm>

namespace velloran {

NumberField::NumberField(int minimum, int maximum, QWidget* parent)
    : QSpinBox(parent), minimum_(minimum), maximum_(maximum) {
    // Wide enough for any mistake typed, narrow enough to stay an int.
    setRange(-99999, 999999);
    // One edit for a typed number, not one a digit.
    setKeyboardTracking(false);
    setValue(minimum);
}

void NumberField::SetLimits(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

QString NumberField::Problem(int value) const {
    if (value > maximum_)
        return QString("%1 is over the maximum, %2").arg(value).arg(maximum_);
    if (value < minimum_)
        return QString("%1 is under the minimum, %2").arg(value).arg(minimum_);
    return {};
}

void NumberField::stepBy(int steps) {
    setValue(std::clamp(value() + steps, minimum_, maximum_));
    selectAll();
}

QAbstractSpinBox::StepEnabled NumberField::stepEnabled() const {
    StepEnabled enabled = StepNone;
    if (value() < maximum_)
        enabled |= StepUpEnabled;
    if (value() > minimum_)
        enabled |= StepDownEnabled;
    return enabled;
}

} // namespace velloran
