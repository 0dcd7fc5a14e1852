// How much closer each mode's codes come to a bar's targets than the nearest codes do, on a
// fixed set of bars under ciede2000: the mean dE00 between what the screen shows and the targets,
// each mode against the nearest codes seen under the same model (Interlace: seen plainly).

#include "core/app_dir.h"
#include "core/colour/color_difference.h"
#include "core/palette/palette_file.h"
#include "core/raster/bar_gradient.h"
#include "core/raster/bar_modes.h"

#include <cstdio>
#include <exception>
#include <vector>

using namespace velloran;

namespace {

struct Sums {
    double mode = 0, nearest = 0;
};

double MeanDeltaE00(const std::vector<TColor>& seen, const std::vector<TColor>& targets) {
    double sum = 0;
    for (std::size_t i = 0; i < seen.size(); ++i)
        sum += DeltaE00(seen[i], targets[i]);
    return sum / static_cast<double>(seen.size());
}

std::vector<TColor> Colors(const std::vector<int>& codes, const TPalette& palette) {
    std::vector<TColor> colors;
    for (const int c : codes)
        colors.push_back(palette[static_cast<std::size_t>(c)] & 0xFFFFFF);
    return colors;
}

} // namespace

int main() {
    TPalette palette{};
    try {
        LoadPalette(AppDir() += PaletteFileName, palette);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // 24 two-stop and 12 three-stop bars, 16-200 lines, their ends spread over the codes.
    std::vector<BarInputs> bars;
    for (int k = 0; k < 36; ++k) {
        BarInputs bar;
        bar.method = mmCiede2000;
        bar.palette = palette;
        bar.entries = 16 + (k * 47) % 185;
        bar.stops = {{palette[(k * 37 + 5) % 128], {}}, {palette[(k * 53 + 100) % 128], {}}};
        if (k >= 24)
            bar.stops.push_back({palette[(k * 29 + 64) % 128], {}});
        bars.push_back(bar);
    }

    const BarPalette prepared(palette, mmCiede2000);
    Sums pal, interlace, dither;
    for (const BarInputs& bar : bars) {
        std::vector<TColor> targets;
        std::vector<int> nearestCodes;
        for (const BarEntry& e : BarGradient(bar)) {
            targets.push_back(e.target);
            nearestCodes.push_back(e.match);
        }
        const auto choose = [&](BarMode mode) {
            return ChooseBarCodes(targets, nearestCodes, prepared, {mode, mmCiede2000, {}, 32})
                .value();
        };
        const std::vector<TColor> nearest = Colors(nearestCodes, palette);
        const BarCodes p = choose(BarMode::Pal), i = choose(BarMode::Interlace),
                       d = choose(BarMode::Dither);
        pal.mode += MeanDeltaE00(SeenPal(Colors(p.codes, palette)), targets);
        pal.nearest += MeanDeltaE00(SeenPal(nearest), targets);
        interlace.mode += MeanDeltaE00(
            SeenInterlace(Colors(i.codes, palette), Colors(i.codesB, palette)), targets);
        interlace.nearest += MeanDeltaE00(nearest, targets);
        const std::vector<TColor> blurred = SeenBlur(targets);
        dither.mode += MeanDeltaE00(SeenBlur(Colors(d.codes, palette)), blurred);
        dither.nearest += MeanDeltaE00(SeenBlur(nearest), blurred);
    }
    const double n = static_cast<double>(bars.size());
    std::printf("%zu bars, ciede2000, mean dE00 of seen to target (mode / nearest = ratio)\n",
                bars.size());
    const auto line = [&](const char* what, const Sums& s) {
        std::printf("%-38s %6.3f / %6.3f = %.3f\n", what, s.mode / n, s.nearest / n,
                    s.mode / s.nearest);
    };
    line("pal seen pal / nearest seen pal", pal);
    line("interlace / nearest seen plain", interlace);
    line("dither seen blur / nearest seen blur", dither);
    return 0;
}
