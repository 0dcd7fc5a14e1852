#pragma once

#include "core/colour/color.h"
#include "core/raster/bar_palette.h"

#include <optional>
#include <span>
#include <stop_token>
#include <vector>

namespace velloran {

// The codes whose picture under pal comes closest to the targets (see ChooseBarCodes);
// nullopt once stop is requested.
std::optional<std::vector<int>> ChoosePal(std::span<const TColor> targets,
                                          const BarPalette& palette, std::optional<TColor> above,
                                          const std::stop_token& stop);

} // namespace velloran
