#pragma once

#include "core/color.h"
#include "core/color_spaces.h"

#include <cstdint>

namespace velloran {

// Weighted RGB distance in integers: red and blue count more or less by the pair's mean red.
std::int32_t RedmeanDistance(TColor a, TColor b);

// Squared Euclidean distance; in Oklab this ranks colours as the eye does.
double SquaredDistance(const Lab& a, const Lab& b);

// CIEDE2000 (Sharma, Wu, Dalal 2005) of two CIELAB colours.
double DeltaE00(const Lab& a, const Lab& b);

// A lower bound of the square of DeltaE00(a, b), far cheaper to compute: chromaA and chromaB
// are the colours' CIELAB chroma, hypot(a, b). Matching skips an entry whose bound already
// exceeds the best distance found.
double DeltaE00SquaredFloor(const Lab& a, double chromaA, const Lab& b, double chromaB);

// CIEDE2000 of two 8-bit sRGB colours: how far a step's match lies from the step.
double DeltaE00(TColor a, TColor b);

// HyAB (Abasi, Amani Tehran, Fairchild 2020) of two CIELAB colours: lightness apart from
// the colourful part, which suits large differences.
double HyabDistance(const Lab& a, const Lab& b);

} // namespace velloran
