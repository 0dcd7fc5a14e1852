#pragma once

#include "core/colour/color.h"
#include "core/raster/bar_palette.h"
#include "core/stop_token.h"

#include <optional>
#include <span>
#include <vector>

namespace velloran {

// The codes whose picture under pal comes closest to the targets (see ChooseBarCodes);
// nullopt once stop is requested.
std::optional<std::vector<int>> ChoosePal(std::span<const TColor> targets,
                                          const BarPalette& palette, std::optional<TColor> above,
                                          const StopToken& stop);

} // namespace velloran
