#pragma once

#include "core/colour/color.h"
#include "core/colour/color_spaces.h"

#include <cmath>
#include <cstdint>

namespace velloran {

// Weighted RGB distance in integers: red and blue count more or less by the pair's mean red.
// Inline, so that matching scores the whole palette in vector lanes.
constexpr std::int32_t RedmeanDistance(TColor a, TColor b) {
    const std::int32_t meanRed = (GetR(a) + GetR(b)) / 2;
    const std::int32_t dr = GetR(a) - GetR(b), dg = GetG(a) - GetG(b), db = GetB(a) - GetB(b);
    return (((512 + meanRed) * dr * dr) >> 8) + 4 * dg * dg + (((767 - meanRed) * db * db) >> 8);
}

// Squared Euclidean distance; in Oklab this ranks colours as the eye does. Inline, for the loops
// that score many pairs.
inline double SquaredDistance(const Lab& a, const Lab& b) {
    const double dl = a.l - b.l, da = a.a - b.a, db = a.b - b.b;
    return dl * dl + da * da + db * db;
}

// CIEDE2000 (Sharma, Wu, Dalal 2005) of two CIELAB colours.
double DeltaE00(const Lab& a, const Lab& b);

// A lower bound of the square of DeltaE00(a, b), far cheaper to compute: chromaA and chromaB
// are the colours' CIELAB chroma, sqrt(a^2 + b^2). Matching skips an entry whose bound already
// exceeds the best distance found; inline, so that the 128 bounds of a match run in one
// vectorised loop with a single division each.
//
// SL = 1 + 0.015 f / sqrt(20 + f), with f the squared distance of the mean lightness from 50, is
// at most 1 + 0.015 sqrt(f). The rest is at least 1 - sin 60 deg = 0.134 times
// (dC'^2 + dH'^2) / SC^2, since the rotation term is at most 2 sin 60 deg times |dC' dH'| / (SC SH)
// and SH <= SC (T < 1.93 < 3). Further dC'^2 + dH'^2 is the squared a'b' distance, at least
// da^2 + db^2 since a' = (1 + G) a with G >= 0; and C' <= 1.5 C bounds SC from above.
inline double DeltaE00SquaredFloor(const Lab& a, double chromaA, const Lab& b, double chromaB) {
    const double sl = 1 + 0.015 * std::abs((a.l + b.l) / 2 - 50);
    const double sc = 1 + 0.045 * 0.75 * (chromaA + chromaB);
    const double dl = a.l - b.l, da = a.a - b.a, db = a.b - b.b;
    const double sl2 = sl * sl, sc2 = sc * sc;
    return (dl * dl * sc2 + 0.133 * (da * da + db * db) * sl2) / (sl2 * sc2);
}

// How far rounding may carry either bound above the true dE00: matching skips an entry only when
// its bound exceeds the best distance by more than this.
inline constexpr double DeltaE00BoundMargin = 1e-6;

// A closer lower bound of the square of DeltaE00(a, b), still well below its cost: everything
// but the hue angles is worked out exactly.
double DeltaE00SquaredCloseFloor(const Lab& a, double chromaA, const Lab& b, double chromaB);

// CIEDE2000 of two 8-bit sRGB colours: how far a step's match lies from the step.
double DeltaE00(TColor a, TColor b);

// HyAB (Abasi, Amani Tehran, Fairchild 2020) of two CIELAB colours: lightness apart from
// the colourful part, which suits large differences. Inline, for the loops that score many.
inline double HyabDistance(const Lab& a, const Lab& b) {
    const double da = a.a - b.a, db = a.b - b.b;
    return std::abs(a.l - b.l) + std::sqrt(da * da + db * db);
}

} // namespace velloran
