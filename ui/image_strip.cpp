#include "ui/image_strip.h"

#include "qtcommon/color_conversion.h"

#include <QPainter>
#include <algorithm>

namespace velloran {

void TImage::PaintRow(int row, TColor color) {
    if (surface_.isNull()) {
        surface_ = QImage(size(), QImage::Format_RGB32);
        surface_.fill(Qt::white);
    }
    if (row < 0 || row >= surface_.height())
        return;
    auto* line = reinterpret_cast<QRgb*>(surface_.scanLine(row));
    std::fill(line, line + surface_.width() - 1, ToQColor(color).rgb());
    update();
}

void TImage::paintEvent(QPaintEvent*) {
    if (surface_.isNull())
        return;
    QPainter(this).drawImage(0, 0, surface_);
}

} // namespace velloran
