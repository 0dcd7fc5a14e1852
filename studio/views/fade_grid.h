#pragma once

#include "core/gradient/gradient_run.h"

#include <QAbstractScrollArea>
#include <vector>

namespace velloran {

// A fade table as cells of its codes' colours, a row a faded colour and a column a step, each
// row headed by the colour's code and each column by the step's number, and each cell, where it
// has the room, by its code. Cells are 16 pixels or more: as wide as fills the view and as tall
// as fits it, or squares of a size set; the grid scrolls beyond the view. Pointing at a cell, or
// moving to it with the arrow keys, tells its colour, step, code and target.
class FadeGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit FadeGrid(QWidget* parent = nullptr);

    // codes: the faded colours, a row each; fades: each one's steps.
    void ShowFade(const std::vector<int>& codes,
                  const std::vector<std::vector<GradientStep>>& fades, const TPalette& palette);
    // Pixels a cell's side, 0 to fill the view (16 at least).
    void SetCellSize(int pixels);
    QSize CellSize() const;
    QString CellText(int row, int step) const;
    // The cell at a point of the viewport: {row, step}, or {-1, -1}.
    std::pair<int, int> CellAt(QPoint point) const;
    QRect CellRect(int row, int step) const;

signals:
    // A cell's text, or empty when none is pointed at.
    void CellHovered(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int Rows() const { return static_cast<int>(fades_.size()); }
    int Steps() const { return fades_.empty() ? 0 : static_cast<int>(fades_[0].size()); }
    int RowHeaderWidth() const;
    int ColumnHeaderHeight() const;
    void UpdateScrollBars();
    void SetCurrent(int row, int step);

    std::vector<int> codes_;
    std::vector<std::vector<GradientStep>> fades_;
    TPalette palette_{};
    int cellSize_ = 0;
    int row_ = -1;
    int step_ = -1;
};

} // namespace velloran
