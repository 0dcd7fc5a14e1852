#pragma once

#include "core/app_dir.h"
#include "core/palette/palette_file.h"
#include "core/raster/bar_gradient.h"

#include <vector>

namespace velloran {

// The benchmarks' bar: 200 lines, blue -> white -> blue, or the studio benchmark's (codes 06,
// 3A, 71), in the shipped palette, as targets and each line's nearest code.
struct BenchBar {
    TPalette palette{};
    std::vector<TColor> targets;
    std::vector<int> nearest;
};

inline BenchBar MakeBenchBar(MatchMethod method, bool studioStops) {
    BenchBar bench;
    LoadPalette(AppDir() += PaletteFileName, bench.palette);
    BarInputs bar;
    bar.entries = 200;
    bar.method = method;
    bar.palette = bench.palette;
    bar.stops = {{0x00B55E6C, {}}, {0x00FFFFFF, {}}, {0x00B55E6C, {}}};
    if (studioStops)
        bar.stops = {{bar.palette[0x06], {}}, {bar.palette[0x3A], {}}, {bar.palette[0x71], {}}};
    for (const BarEntry& e : BarGradient(bar)) {
        bench.targets.push_back(e.target);
        bench.nearest.push_back(e.match);
    }
    return bench;
}

} // namespace velloran
