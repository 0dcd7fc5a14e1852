#pragma once

#include "core/gradient/gradient_run.h"
#include "export/picture.h"

#include <vector>

namespace velloran {

// The steps of a run, in order. Given strips (see FreshStrips), paints every row there as the
// window paints its strips, the matched strip only where a step has a match.
std::vector<GradientStep> RunGradient(const RunInputs& inputs, Picture* strips = nullptr);

} // namespace velloran
