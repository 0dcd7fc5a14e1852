#pragma once

#include "export/picture.h"

#include <vector>

namespace velloran {

constexpr int StripWidth = 50;
constexpr int StripHeight = 400;

// The window's three strips side by side (exact, stepped, matched) as fresh surfaces: white.
Picture FreshStrips();
// Paints a row of one strip as the window does: every pixel but the last column, which stays
// white. Rows outside the strip change nothing.
void PaintStripRow(Picture& strips, int strip, int row, TColor color);

// One 16 x 16 cell per entry: a row per faded colour, a column per step, white where no entry
// matched.
Picture FadeGrid(const std::vector<std::vector<int>>& matches, const TPalette& palette);

} // namespace velloran
