#include "core/app_dir.h"
#include "core/gradient/fade_table.h"
#include "core/palette/palette_file.h"

#include <benchmark/benchmark.h>
#include <exception>

using namespace velloran;

namespace {

// Every code 00-7F towards black in 16 steps: 2,048 matches.
void BM_FadeTable(benchmark::State& state, MatchMethod method) {
    FadeInputs in;
    in.steps = 16;
    in.method = method;
    for (int code = 0; code < PaletteSize; ++code)
        in.codes.push_back(code);
    try {
        LoadPalette(AppDir() += PaletteFileName, in.palette);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(FadeTable(in));
}

BENCHMARK_CAPTURE(BM_FadeTable, to_black_16_steps_ciede2000, mmCiede2000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FadeTable, to_black_16_steps_keep_track, mmKeepTrack)
    ->Unit(benchmark::kMillisecond);

} // namespace
