#include "export/pictures.h"

namespace velloran {

namespace {

constexpr int CellSize = 16;

} // namespace

Picture FreshStrips() {
    return Picture(3 * StripWidth, StripHeight);
}

void PaintStripRow(Picture& strips, int strip, int row, TColor color) {
    if (row >= 0 && row < strips.height)
        strips.Fill(strip * StripWidth, row, StripWidth - 1, 1, color);
}

Picture FadeGrid(const std::vector<std::vector<int>>& matches, const TPalette& palette) {
    const int rows = static_cast<int>(matches.size());
    const int columns = rows ? static_cast<int>(matches.front().size()) : 0;
    Picture grid(columns * CellSize, rows * CellSize);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x)
            if (const int match = matches[y][x]; match >= 0)
                grid.Fill(x * CellSize, y * CellSize, CellSize, CellSize, palette[match]);
    return grid;
}

} // namespace velloran
