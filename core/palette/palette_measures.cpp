#include "core/palette/palette_measures.h"

#include "core/colour/color_difference.h"

#include <algorithm>

namespace velloran {

int DistinctColours(const TPalette& palette) {
    std::array<TColor, PaletteSize> colours{};
    std::transform(palette.begin(), palette.end(), colours.begin(),
                   [](TColor c) { return c & 0xFFFFFF; });
    std::sort(colours.begin(), colours.end());
    return static_cast<int>(std::unique(colours.begin(), colours.end()) - colours.begin());
}

std::array<CodeDifference, PaletteSize> CodeDifferences(const TPalette& a, const TPalette& b) {
    std::array<CodeDifference, PaletteSize> differences{};
    for (int n = 0; n < PaletteSize; ++n)
        differences[n] = {n, DeltaE00(a[n], b[n])};
    std::stable_sort(
        differences.begin(), differences.end(),
        [](const CodeDifference& x, const CodeDifference& y) { return x.deltaE00 > y.deltaE00; });
    return differences;
}

} // namespace velloran
