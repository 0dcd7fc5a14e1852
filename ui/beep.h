#pragma once

#include <functional>

namespace velloran {

// The system's beep for refused input.
void Beep();

// Tests observe the beep through this; an empty function restores the real one.
void SetBeep(std::function<void()> beep);

} // namespace velloran
