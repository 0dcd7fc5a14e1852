#include "core/raster/color_stops.h"

#include <benchmark/benchmark.h>
#include <vector>

using namespace velloran;

namespace {

// The entries of a bar's stops, worked out exactly: seven stops, given and open, mirrored to 13,
// as the studio's bar sends them on each edit.
void BM_StopEntries(benchmark::State& state) {
    const std::vector<ColorStop> given{{0, {}},   {1, 8.6}, {2, {}}, {3, 33.3},
                                       {4, 66.7}, {5, {}},  {6, 100}};
    const std::vector<ColorStop> stops = MirroredStops(given);
    for (auto _ : state)
        benchmark::DoNotOptimize(StopEntries(stops, 200));
}

BENCHMARK(BM_StopEntries)->Unit(benchmark::kMicrosecond);

} // namespace
