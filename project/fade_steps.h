#pragma once

#include "core/gradient/gradient_run.h"
#include "project/project.h"

#include <vector>

namespace velloran {

// The project's fade table: for each code of the design, in order, its steps towards the
// target.
std::vector<std::vector<GradientStep>> ComputeFade(const Project& project, const TPalette& palette);

} // namespace velloran
