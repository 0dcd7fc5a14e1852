#pragma once

#include "core/gradient/gradient_run.h"
#include "core/stop_token.h"
#include "project/project.h"

#include <vector>

namespace velloran {

// The project's fade table: for each code of the design, in order, its steps towards the
// target; unfinished once stop is requested.
std::vector<std::vector<GradientStep>> ComputeFade(const Project& project, const TPalette& palette,
                                                   const StopToken& stop = {});

} // namespace velloran
