#pragma once

#include "core/colour/color.h"

#include <QImage>
#include <QWidget>

namespace velloran {

// A strip that keeps what was painted on it from run to run. Until its first
// painting it has no surface and shows the window behind it.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent) : QWidget(parent) {}

    // Paints pixels 0 to width-2 of the row: the last column is never painted
    // and stays white. Rows outside the surface change nothing.
    void PaintRow(int row, TColor color);

    const QImage& Surface() const { return surface_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage surface_;
};

} // namespace velloran
