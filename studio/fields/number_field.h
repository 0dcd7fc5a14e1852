#pragma once

#include <QSpinBox>

namespace velloran {

// A spin box for a whole number within limits that lets any number be typed, so that one beyond
// them can be refused in words rather than cut short as it is typed; its arrows stay within them.
class NumberField : public QSpinBox {
    Q_OBJECT
public:
    NumberField(int minimum, int maximum, QWidget* parent = nullptr);

    void SetLimits(int minimum, int maximum);
    // Why the value cannot be taken ("999 is over the maximum, 401"), or empty.
    QString Problem(int value) const;
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    int minimum_;
    int maximum_;
};

} // namespace velloran
