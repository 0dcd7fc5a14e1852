#pragma once

#include "core/colour/color.h"
#include "project/project.h"

#include <QWidget>
#include <vector>

namespace velloran {

// A bar's stops as handles under a strip of its colours. A colour dropped on it adds a stop
// there; a handle dragged moves its stop, snapping to the bar's lines and showing where it is;
// Delete removes the selected stop; Left and Right select, Shift+Left and Shift+Right move it.
class BarEditor : public QWidget {
    Q_OBJECT
public:
    explicit BarEditor(QWidget* parent = nullptr);

    // colors: each stop's colour as shown.
    void Show(const std::vector<BarStop>& stops, const std::vector<TColor>& colors, int lines,
              int selected);
    // The middle of a stop's handle, and the point at a position on the bar.
    QPoint StopPoint(int index) const;
    QPoint PositionPoint(double position) const;
    QSize sizeHint() const override;

signals:
    void StopSelected(int index);
    void StopMoved(int index, double position);
    void StopAdded(const velloran::ColorChoice& color, double position);
    void StopRemoved(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int Margin() const;
    QRect StripRect() const;
    QRect HandleRect(double position) const;
    int EntryOf(double position) const;
    double PositionOfEntry(int entry) const;
    double PositionAt(int x) const;
    double ShownPosition(int index) const;

    std::vector<BarStop> stops_;
    std::vector<TColor> colors_;
    int lines_ = 2;
    int selected_ = 0;
    int dragged_ = -1;
    double dragPosition_ = 0;
};

} // namespace velloran
