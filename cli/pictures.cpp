#include "cli/pictures.h"

#include "ui/color_conversion.h"

#include <QPainter>
#include <algorithm>

namespace velloran {

namespace {

constexpr int CellSize = 16;

} // namespace

QImage FreshStrips() {
    QImage strips(3 * StripWidth, StripHeight, QImage::Format_RGB32);
    strips.fill(Qt::white);
    return strips;
}

void PaintStripRow(QImage& strips, int strip, int row, TColor color) {
    if (row < 0 || row >= strips.height())
        return;
    auto* left = reinterpret_cast<QRgb*>(strips.scanLine(row)) + strip * StripWidth;
    std::fill(left, left + StripWidth - 1, ToQColor(color).rgb());
}

QImage FadeGrid(const std::vector<std::vector<int>>& matches, const TPalette& palette) {
    const int columns = matches.empty() ? 0 : static_cast<int>(matches.front().size());
    QImage grid(columns * CellSize, static_cast<int>(matches.size()) * CellSize,
                QImage::Format_RGB32);
    grid.fill(Qt::white);
    QPainter painter(&grid);
    for (int y = 0; y < static_cast<int>(matches.size()); ++y)
        for (int x = 0; x < columns; ++x)
            if (const int match = matches[y][x]; match >= 0)
                painter.fillRect(x * CellSize, y * CellSize, CellSize, CellSize,
                                 ToQColor(palette[match]));
    return grid;
}

} // namespace velloran
