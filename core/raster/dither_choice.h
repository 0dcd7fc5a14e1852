#pragma once

#include "core/colour/color.h"
#include "core/raster/bar_palette.h"

#include <span>
#include <vector>

namespace velloran {

// Codes whose picture under blur comes close to the targets' (see ChooseBarCodes).
std::vector<int> ChooseDither(std::span<const TColor> targets, const BarPalette& palette);

} // namespace velloran
