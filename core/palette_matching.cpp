#include "core/palette_matching.h"

#include <cstdlib>

namespace velloran {

namespace {

template <typename Score> int Scan(const TPalette& palette, std::int32_t bound, Score score) {
    int found = -1;
    for (int j = 0; j < PaletteSize; ++j) {
        const std::int32_t s = score(palette[j]);
        // Strictly less: ties keep the lower index.
        if (s < bound) {
            bound = s;
            found = j;
        }
    }
    return found;
}

} // namespace

int FindNearest(TColor target, const TPalette& palette, MatchMethod method) {
    const std::int32_t r = GetR(target), g = GetG(target), b = GetB(target);
    switch (method) {
    case mmLuminanceOnly:
        return Scan(palette, 1000, [&](TColor p) {
            return std::abs((GetR(p) - r) + (GetG(p) - g) + (GetB(p) - b));
        });
    case mmKeepTrack:
        return Scan(palette, 200000, [&](TColor p) {
            return Square(GetR(p) - r) + Square(GetG(p) - g) + Square(GetB(p) - b);
        });
    case mmKeepTrack2:
        return Scan(palette, 200000, [&](TColor p) {
            return ChannelPenalty(GetR(p), r, g + b) + ChannelPenalty(GetG(p), g, r + b) +
                   ChannelPenalty(GetB(p), b, g + r);
        });
    }
    return -1;
}

} // namespace velloran
