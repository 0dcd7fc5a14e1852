#pragma once

#include "core/gradient/gradient_run.h"
#include "core/raster/bar_modes.h"
#include "project/color_choice.h"
#include "project/palette_choice.h"

#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace velloran {

// A stop of a bar: a colour at a position in percent of the bar, or left for the bar to place.
struct BarStop {
    ColorChoice color;
    std::optional<double> position;

    bool operator==(const BarStop&) const = default;
};

// Every input of a raster bar.
struct BarDesign {
    std::vector<BarStop> stops{{CodeChoice(0x06), 0.0}, {CodeChoice(0x71), 100.0}}; // two or more
    BarMode mode = BarMode::Nearest;
    std::optional<ColorChoice> above;       // pal only; none: line 0 shows unmixed
    int lines = 16;                         // 2-401
    int flicker = BarModeOptions{}.flicker; // interlace only, 0-255
    bool mirror = false;

    bool operator==(const BarDesign&) const = default;
};

enum class FadeLayout { ByStep, ByColour };

// The source formats first, then the others; prg is the Plus/4 program that shows the bar.
enum class OutputFormat {
    Line,
    Commas,
    Acme,
    Ca65,
    Kickass,
    Tass64,
    Dasm,
    C,
    Bin,
    Prg,
    Preview,
    Json
};

// Every input of a fade table besides the rule, space and palette.
struct FadeDesign {
    std::vector<int> codes = [] { // the colours faded, in order; all by default
        std::vector<int> all(PaletteSize);
        std::iota(all.begin(), all.end(), 0);
        return all;
    }();
    ColorChoice to = CodeChoice(0x00);
    int steps = 8; // 2-401
    FadeLayout layout = FadeLayout::ByStep;
    bool keepHue = false;

    bool operator==(const FadeDesign&) const = default;
};

// How the tables are written. A format keeps the settings it cannot use, for when it changes
// back; they are left out of its output.
struct OutputSettings {
    OutputFormat format = OutputFormat::Line;
    std::string label;   // empty: the table's own name
    std::string segment; // empty: the current one
    bool align = false;
    bool lower = false;
    // The raster routine, in prg or around an assembler's tables: the raster line of the bar's
    // first line (none: the bar centred on the lines a PAL screen shows), and the code of every
    // other line.
    bool routine = false; // an assembler's tables come with the routine
    std::optional<int> rasterLine;
    int outside = 0;

    bool operator==(const OutputSettings&) const = default;
};

// A bar and a fade table with what they share, as a `.velloran` file keeps them. The values are
// valid ones: text is parsed where a person or a file gave it.
struct Project {
    BarDesign bar;
    FadeDesign fade;
    PaletteChoice palette;
    OutputSettings output;
    MatchMethod rule = mmKeepTrack;
    Interpolation space = Interpolation::Exact;

    bool operator==(const Project&) const = default;
};

} // namespace velloran
