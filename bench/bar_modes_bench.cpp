#include "core/app_dir.h"
#include "core/palette/palette_file.h"
#include "core/raster/bar_gradient.h"
#include "core/raster/bar_modes.h"

#include <benchmark/benchmark.h>
#include <exception>
#include <vector>

using namespace velloran;

namespace {

// A 200-line bar, blue -> white -> blue (or the studio benchmark's bar: codes 06, 3A, 71), its
// codes chosen for a mode under a rule.
void BM_ChooseBarCodes(benchmark::State& state, BarMode mode, MatchMethod method,
                       bool studioStops = false) {
    BarInputs bar;
    bar.entries = 200;
    bar.method = method;
    try {
        LoadPalette(AppDir() += PaletteFileName, bar.palette);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    bar.stops = {{0x00B55E6C, {}}, {0x00FFFFFF, {}}, {0x00B55E6C, {}}};
    if (studioStops)
        bar.stops = {{bar.palette[0x06], {}}, {bar.palette[0x3A], {}}, {bar.palette[0x71], {}}};
    std::vector<TColor> targets;
    std::vector<int> nearest;
    for (const BarEntry& e : BarGradient(bar)) {
        targets.push_back(e.target);
        nearest.push_back(e.match);
    }
    const BarModeOptions options{mode, method, {}, 32};
    const BarPalette prepared(bar.palette, method);
    for (auto _ : state)
        benchmark::DoNotOptimize(ChooseBarCodes(targets, nearest, prepared, options));
}

// The shipped palette made ready for the modes under a rule, once for many bars.
void BM_BarPalette(benchmark::State& state, MatchMethod method) {
    TPalette palette;
    try {
        LoadPalette(AppDir() += PaletteFileName, palette);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(BarPalette(palette, method));
}

BENCHMARK_CAPTURE(BM_ChooseBarCodes, pal_200_oklab, BarMode::Pal, mmOklab)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChooseBarCodes, pal_200_ciede2000, BarMode::Pal, mmCiede2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChooseBarCodes, pal_200_ciede2000_studio_bar, BarMode::Pal, mmCiede2000, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChooseBarCodes, interlace_200_ciede2000, BarMode::Interlace, mmCiede2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChooseBarCodes, dither_200_ciede2000, BarMode::Dither, mmCiede2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChooseBarCodes, dither_200_oklab, BarMode::Dither, mmOklab)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BarPalette, oklab, mmOklab)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BarPalette, ciede2000, mmCiede2000)->Unit(benchmark::kMillisecond);

} // namespace
