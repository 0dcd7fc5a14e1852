#pragma once

#include "core/colour/color.h"
#include "core/raster/bar_palette.h"
#include "core/stop_token.h"

#include <optional>
#include <span>
#include <vector>

namespace velloran {

// The codes whose picture under pal comes closest to the targets (see ChooseBarCodes);
// nullopt once stop is requested. Each line's work is shared among threads (0: one a core under
// ciede2000 where the standard library has threads, else one); the codes are the same whatever
// their number.
std::optional<std::vector<int>> ChoosePal(std::span<const TColor> targets,
                                          const BarPalette& palette, std::optional<TColor> above,
                                          const StopToken& stop, unsigned threads = 0);

} // namespace velloran
