#include "core/app_dir.h"
#include "core/gradient/extended.h"
#include "core/gradient/gradient_run.h"
#include "core/palette/palette_file.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <exception>
#include <string>

using namespace velloran;

namespace {

// One run as the window starts it: the shipped palette, steps and method varied.
template <typename Extended>
void BM_GradientRunWith(benchmark::State& state, std::int32_t steps, MatchMethod method,
                        bool callbacks) {
    RunInputs in;
    in.steps = steps;
    in.method = method;
    try {
        LoadPalette(AppDir() += PaletteFileName, in.palette);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }

    // Trivial handlers that still make the run build and pass every row.
    std::uint32_t sink = 0;
    const IdealHandler onIdeal = [&](std::int32_t, TColor ideal) {
        sink += ideal;
    };
    const RowHandler onRow = [&](const RowResult& row, const std::string&) {
        sink += row.stepped;
    };

    for (auto _ : state) {
        std::string text = GradientRunWith<Extended>(in, callbacks ? onIdeal : IdealHandler{},
                                                     callbacks ? onRow : RowHandler{});
        benchmark::DoNotOptimize(text);
    }
    benchmark::DoNotOptimize(sink);
}

// The build's own extended type: the hardware's where it has one.
void BM_GradientRun(benchmark::State& state, std::int32_t steps, MatchMethod method,
                    bool callbacks) {
    BM_GradientRunWith<Extended>(state, steps, method, callbacks);
}

// The software type, which ARM64 and MSVC builds use.
void BM_GradientRunSoftware(benchmark::State& state, std::int32_t steps, MatchMethod method,
                            bool callbacks) {
    BM_GradientRunWith<SoftwareExtended>(state, steps, method, callbacks);
}

BENCHMARK_CAPTURE(BM_GradientRun, default_no_callbacks, 20, mmKeepTrack, false);
BENCHMARK_CAPTURE(BM_GradientRun, default_callbacks, 20, mmKeepTrack, true);
BENCHMARK_CAPTURE(BM_GradientRun, steps200_luminance_no_callbacks, 200, mmLuminanceOnly, false);
BENCHMARK_CAPTURE(BM_GradientRun, steps200_luminance_callbacks, 200, mmLuminanceOnly, true);
BENCHMARK_CAPTURE(BM_GradientRun, steps200_keep_track_no_callbacks, 200, mmKeepTrack, false);
BENCHMARK_CAPTURE(BM_GradientRun, steps200_keep_track_callbacks, 200, mmKeepTrack, true);
BENCHMARK_CAPTURE(BM_GradientRun, steps200_keep_track2_no_callbacks, 200, mmKeepTrack2, false);
BENCHMARK_CAPTURE(BM_GradientRun, steps200_keep_track2_callbacks, 200, mmKeepTrack2, true);
BENCHMARK_CAPTURE(BM_GradientRun, steps200_redmean_no_callbacks, 200, mmRedmean, false);
BENCHMARK_CAPTURE(BM_GradientRun, steps200_oklab_no_callbacks, 200, mmOklab, false);
BENCHMARK_CAPTURE(BM_GradientRun, steps200_ciede2000_no_callbacks, 200, mmCiede2000, false);
BENCHMARK_CAPTURE(BM_GradientRun, steps200_hyab_no_callbacks, 200, mmHyab, false);
BENCHMARK_CAPTURE(BM_GradientRunSoftware, default_no_callbacks, 20, mmKeepTrack, false);
BENCHMARK_CAPTURE(BM_GradientRunSoftware, steps200_keep_track2_no_callbacks, 200, mmKeepTrack2,
                  false);

} // namespace
