#pragma once

#include "core/colour/color.h"
#include "project/project.h"

#include <QWidget>
#include <vector>

namespace velloran {

// A bar's stops as handles under a strip of its colours. A handle dragged moves its stop,
// snapping to the lines the bar places stops on and telling the line and position as it goes;
// Escape puts it back. A colour dropped on the strip or a double click on it adds a stop; Left
// and Right select, Shift+Left and Shift+Right move it by a line, and a right click selects the
// stop under it before its context menu shows. Under mirror the strip is the bar's first half,
// which the stops span.
class BarEditor : public QWidget {
    Q_OBJECT
public:
    explicit BarEditor(QWidget* parent = nullptr);

    // colors: each stop's colour as shown.
    void Show(const BarDesign& bar, const std::vector<TColor>& colors, int selected);
    // The middle of a stop's handle, and the point on the strip at a position.
    QPoint StopPoint(int index) const;
    QPoint PositionPoint(double position) const;
    QSize sizeHint() const override;

signals:
    void StopSelected(int index);
    // While a handle is dragged, each time it reaches another line.
    void StopDragged(int index, double position);
    void DragCancelled();
    // A handle let go elsewhere.
    void StopMoved(int index, double position);
    // Shift+Left or Shift+Right.
    void StopNudged(int index, double position);
    // A colour dropped on the strip.
    void StopAdded(const velloran::ColorChoice& color, double position);
    // A double click: a stop of the bar's own colour there, or on a stop, its colour dialog.
    void StopWanted(double position);
    void StopColorWanted(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int Margin() const;
    QRect StripRect() const;
    QRect HandleRect(double position) const;
    int LineAt(int x) const;
    double PositionAt(int x) const;
    double ShownPosition(int index) const;
    int HandleAt(QPoint point) const;

    BarDesign bar_;
    std::vector<TColor> colors_;
    std::vector<int> lines_; // each stop's line
    int selected_ = 0;
    int dragged_ = -1;
    double dragPosition_ = 0;
};

} // namespace velloran
