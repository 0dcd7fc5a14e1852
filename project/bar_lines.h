#pragma once

#include "core/raster/bar_modes.h"
#include "core/raster/color_stops.h"
#include "core/stop_token.h"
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

// How far what the screen shows lies from the target: each line's dE00 (none where the line has
// no code), and their mean and largest over the lines that have one (none when no line has).
struct BarDifferences {
    std::vector<std::optional<double>> lines;
    std::optional<double> mean;
    std::optional<double> max;
};

BarDifferences Differences(const BarLines& bar);

// The design's stops in the palette, mirrored when the design says so: as a description of the
// bar (its JSON), which the stops of a mirrored bar span the first half of.
std::vector<ColorStop> DesignStops(const BarDesign& bar, const TPalette& palette);

// The lines a bar's stops span: every line, or under mirror the first half, the middle line
// included; the second half is the first read backwards, so that line i is line N - 1 - i.
int StopSpan(const BarDesign& bar);

// The mode with its settings, the colour above taken from the palette.
BarModeOptions DesignModeOptions(const Project& project, const TPalette& palette);

// The palette made ready for the bar modes (BarPalette) when a bar first needs it, and kept
// while the palette and the rule stay: a designer changes the bar far more often than either.
// Not for several threads at once.
class PreparedBarPalette {
public:
    const BarPalette& For(const TPalette& palette, MatchMethod rule);

private:
    TPalette palette_{};
    std::optional<BarPalette> prepared_;
};

// The project's bar, the palette made ready in prepared where the mode needs it. Throws Error
// when the mode cannot use the rule (see ModeRuleProblem). nullopt only when asked to stop, which
// a caller on another thread may do through stop.
std::optional<BarLines> ComputeBar(const Project& project, const TPalette& palette,
                                   PreparedBarPalette& prepared, const StopToken& stop = {});

} // namespace velloran
