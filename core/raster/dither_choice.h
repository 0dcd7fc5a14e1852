#pragma once

#include "core/colour/color.h"
#include "core/raster/bar_palette.h"
#include "core/stop_token.h"

#include <optional>
#include <span>
#include <vector>

namespace velloran {

// Codes whose picture under blur comes close to the targets' (see ChooseBarCodes); nullopt once
// stop is requested.
std::optional<std::vector<int>> ChooseDither(std::span<const TColor> targets,
                                             const BarPalette& palette, const StopToken& stop);

} // namespace velloran
