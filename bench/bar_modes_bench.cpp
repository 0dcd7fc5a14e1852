#include "bench/bench_bars.h"
#include "core/raster/bar_modes.h"
#include "core/raster/pal_choice.h"

#include <benchmark/benchmark.h>
#include <exception>
#include <optional>
#include <vector>

using namespace velloran;

namespace {

// The benchmarks' bar, its codes chosen for a mode under a rule.
// The benchmarks' bar, or nothing with the benchmark skipped when it cannot be made.
std::optional<BenchBar> BarOrSkip(benchmark::State& state, MatchMethod method, bool studioStops) {
    try {
        return MakeBenchBar(method, studioStops);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return std::nullopt;
    }
}

void BM_ChooseBarCodes(benchmark::State& state, BarMode mode, MatchMethod method,
                       bool studioStops = false) {
    const std::optional<BenchBar> bar = BarOrSkip(state, method, studioStops);
    if (!bar)
        return;
    const BarModeOptions options{mode, method, {}, 32};
    const BarPalette prepared(bar->palette, method);
    for (auto _ : state)
        benchmark::DoNotOptimize(ChooseBarCodes(bar->targets, bar->nearest, prepared, options));
}

// The pal choice over as many threads as the argument says, at most one a core: what each core a
// user has gains.
void BM_ChoosePalThreads(benchmark::State& state, MatchMethod method, bool studioStops) {
    const std::optional<BenchBar> bar = BarOrSkip(state, method, studioStops);
    if (!bar)
        return;
    const BarPalette prepared(bar->palette, method);
    const auto threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ChoosePal(bar->targets, prepared, {}, {}, threads));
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

// Real time: the pal choice shares its work among threads, and the wait is what a user sees.
BENCHMARK_CAPTURE(BM_ChooseBarCodes, pal_200_oklab, BarMode::Pal, mmOklab)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ChooseBarCodes, pal_200_ciede2000, BarMode::Pal, mmCiede2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ChooseBarCodes, pal_200_ciede2000_studio_bar, BarMode::Pal, mmCiede2000, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ChoosePalThreads, oklab, mmOklab, false)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ChoosePalThreads, ciede2000, mmCiede2000, false)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ChoosePalThreads, ciede2000_studio_bar, mmCiede2000, true)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ChooseBarCodes, interlace_200_ciede2000, BarMode::Interlace, mmCiede2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChooseBarCodes, dither_200_ciede2000, BarMode::Dither, mmCiede2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChooseBarCodes, dither_200_oklab, BarMode::Dither, mmOklab)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BarPalette, oklab, mmOklab)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BarPalette, ciede2000, mmCiede2000)->Unit(benchmark::kMillisecond);

} // namespace
