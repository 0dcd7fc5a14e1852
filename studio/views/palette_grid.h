#pragma once

#include "core/colour/color.h"

#include <QWidget>

namespace velloran {

// The palette's 128 colours, luminance in columns and hue in rows, each with its code. A click
// (or Enter on the current cell) picks a colour; pressing and moving drags it.
class PaletteGrid : public QWidget {
    Q_OBJECT
public:
    explicit PaletteGrid(QWidget* parent = nullptr);

    void SetPalette(const TPalette& palette);
    // The cell of a code, for whoever needs to point at it.
    QRect CellRect(int code) const;
    QSize sizeHint() const override;

signals:
    void ColorPicked(int code);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    int CodeAt(QPoint point) const;
    void SetCurrent(int code);

    TPalette palette_{};
    int current_ = 0;
    int pressed_ = -1;
    QPoint pressPoint_;
};

} // namespace velloran
