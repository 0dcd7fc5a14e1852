#pragma once

#include "cli/commands/commands.h"
#include "core/raster/bar_modes.h"

#include <string>
#include <vector>

namespace velloran {

std::vector<std::string> BarModeNames();

// The mode and its settings as given. Throws CLI::ValidationError when the rule, --above or
// --flicker do not go with the mode.
BarModeOptions ChosenBarMode(const GradientOptions& options, const TPalette& palette);

} // namespace velloran
