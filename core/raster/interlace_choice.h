#pragma once

#include "core/colour/color.h"
#include "core/raster/bar_modes.h"
#include "core/raster/bar_palette.h"
#include "core/stop_token.h"

#include <optional>
#include <span>

namespace velloran {

// Each line's pair of codes whose mean comes closest to its target (see ChooseBarCodes);
// nullopt once stop is requested.
std::optional<BarCodes> ChooseInterlace(std::span<const TColor> targets, const BarPalette& palette,
                                        int flicker, const StopToken& stop);

} // namespace velloran
