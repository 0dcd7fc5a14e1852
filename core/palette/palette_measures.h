#pragma once

#include "core/colour/color.h"

#include <array>

namespace velloran {

// How many different colours the palette shows; the flags byte does not count.
int DistinctColours(const TPalette& palette);

struct CodeDifference {
    int code;
    double deltaE00; // between the code's colours in the two palettes
};

// Every code's CIEDE2000 from a to b, the largest first, equal ones in code order.
std::array<CodeDifference, PaletteSize> CodeDifferences(const TPalette& a, const TPalette& b);

} // namespace velloran
