#pragma once

#include "core/raster/bar_modes.h"
#include "core/raster/color_stops.h"
#include "project/project.h"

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

// The design's stops in the palette, mirrored when the design says so.
std::vector<ColorStop> DesignStops(const BarDesign& bar, const TPalette& palette);

// The mode with its settings, the colour above taken from the palette.
BarModeOptions DesignModeOptions(const Project& project, const TPalette& palette);

// The project's bar; prepared is palette made ready under the project's rule. Throws Error when
// the mode cannot use the rule (see ModeRuleProblem).
BarLines ComputeBar(const Project& project, const TPalette& palette, const BarPalette& prepared);

} // namespace velloran
