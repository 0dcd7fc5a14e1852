// The bar modes' times on the benchmarks' bars, a median of repeated runs in milliseconds, a line
// each: built natively and in WebAssembly (run under node), so that bench/web_bench.mjs compares
// the two in one run. WebAssembly has no Google Benchmark, hence this plain loop.
#include "bench/bench_bars.h"
#include "core/raster/bar_modes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace velloran;

int main() {
    const struct {
        const char* name;
        BarMode mode;
        MatchMethod method;
        bool studioStops;
    } cases[] = {
        {"pal_200_oklab", BarMode::Pal, mmOklab, false},
        {"pal_200_ciede2000", BarMode::Pal, mmCiede2000, false},
        {"pal_200_ciede2000_studio_bar", BarMode::Pal, mmCiede2000, true},
        {"interlace_200_ciede2000", BarMode::Interlace, mmCiede2000, false},
        {"dither_200_ciede2000", BarMode::Dither, mmCiede2000, false},
        {"dither_200_oklab", BarMode::Dither, mmOklab, false},
    };
    for (const auto& c : cases) {
        const BenchBar bar = MakeBenchBar(c.method, c.studioStops);
        const BarPalette prepared(bar.palette, c.method);
        const BarModeOptions options{c.mode, c.method, {}, 32};
        // WebAssembly's engine compiles hot code again, optimised, after a while: time it then.
        const auto warm = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (std::chrono::steady_clock::now() < warm)
            static_cast<void>(ChooseBarCodes(bar.targets, bar.nearest, prepared, options));
        std::vector<double> times;
        for (int run = 0; run < 15; ++run) {
            const auto start = std::chrono::steady_clock::now();
            const BarCodes codes =
                ChooseBarCodes(bar.targets, bar.nearest, prepared, options).value();
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            if (codes.codes.empty())
                return 1;
        }
        std::nth_element(times.begin(), times.begin() + 7, times.end());
        std::printf("%s %.2f\n", c.name, times[7]);
    }
}
