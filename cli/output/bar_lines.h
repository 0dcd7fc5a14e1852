#pragma once

#include "core/raster/bar_modes.h"

#include <optional>
#include <vector>

namespace velloran {

// A bar as the outputs show it, a line an entry: what it should look like, the codes written
// for it, and what the mode's model of the screen shows for them.
struct BarLines {
    std::vector<TColor> targets;
    BarCodes codes; // codesB only under interlace
    std::vector<std::optional<TColor>> seen;
};

} // namespace velloran
