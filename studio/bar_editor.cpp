#include "studio/bar_editor.h"

#include "qtcommon/color_conversion.h"
#include "studio/color_drag.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace velloran {

BarEditor::BarEditor(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setAccessibleName("Bar stops");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BarEditor::Show(const std::vector<BarStop>& stops, const std::vector<TColor>& colors,
                     int lines, int selected) {
    stops_ = stops;
    colors_ = colors;
    lines_ = lines;
    selected_ = selected;
    dragged_ = -1;
    setAccessibleDescription(QString("Stop %1 of %2, line %3")
                                 .arg(selected + 1)
                                 .arg(stops.size())
                                 .arg(EntryOf(*stops[selected].position)));
    update();
}

QSize BarEditor::sizeHint() const {
    return {400, fontMetrics().height() * 5};
}

int BarEditor::Margin() const {
    return fontMetrics().height() / 2 + 2;
}

QRect BarEditor::StripRect() const {
    return {Margin(), fontMetrics().height() + 4, width() - 2 * Margin(),
            fontMetrics().height() * 2};
}

QRect BarEditor::HandleRect(double position) const {
    const QPoint middle = PositionPoint(position);
    const int half = Margin() - 1;
    return {middle.x() - half, middle.y() - half, 2 * half, 2 * half};
}

QPoint BarEditor::PositionPoint(double position) const {
    const QRect strip = StripRect();
    return {strip.left() + static_cast<int>(std::lround(position / 100 * (strip.width() - 1))),
            strip.bottom() + Margin() + 2};
}

QPoint BarEditor::StopPoint(int index) const {
    return PositionPoint(*stops_[index].position);
}

// As the bar places a stop: the nearest line, halves to even.
int BarEditor::EntryOf(double position) const {
    return static_cast<int>(std::nearbyint(position / 100 * (lines_ - 1)));
}

double BarEditor::PositionOfEntry(int entry) const {
    return std::clamp(entry, 0, lines_ - 1) * 100.0 / (lines_ - 1);
}

double BarEditor::PositionAt(int x) const {
    const QRect strip = StripRect();
    const double fraction = (x - strip.left()) / double(std::max(1, strip.width() - 1));
    return PositionOfEntry(static_cast<int>(std::lround(fraction * (lines_ - 1))));
}

double BarEditor::ShownPosition(int index) const {
    return index == dragged_ ? dragPosition_ : *stops_[index].position;
}

void BarEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect strip = StripRect();
    QLinearGradient gradient(strip.topLeft(), strip.topRight());
    for (std::size_t i = 0; i < stops_.size(); ++i)
        gradient.setColorAt(ShownPosition(int(i)) / 100, ToQColor(colors_[i]));
    painter.fillRect(strip, gradient);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(strip.adjusted(0, 0, -1, -1));

    for (std::size_t i = 0; i < stops_.size(); ++i) {
        const QRect handle = HandleRect(ShownPosition(int(i)));
        const bool selected = int(i) == selected_;
        painter.setPen(QPen(palette().color(selected ? QPalette::Highlight : QPalette::WindowText),
                            selected && hasFocus() ? 3 : 1));
        painter.setBrush(ToQColor(colors_[i]));
        painter.drawRect(handle);
        painter.drawLine(handle.center().x(), strip.bottom(), handle.center().x(), handle.top());
    }
    if (dragged_ >= 0) {
        // Where the stop would land, as it moves.
        const QString where =
            QString("line %1 · %2 %").arg(EntryOf(dragPosition_)).arg(dragPosition_, 0, 'f', 1);
        const int x = PositionPoint(dragPosition_).x();
        const int textWidth = fontMetrics().horizontalAdvance(where);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(std::clamp(x - textWidth / 2, 0, std::max(0, width() - textWidth)),
                         fontMetrics().ascent(), where);
    }
}

void BarEditor::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The topmost handle under the pointer: the last painted.
    for (int i = int(stops_.size()) - 1; i >= 0; --i) {
        if (HandleRect(*stops_[i].position)
                .adjusted(-2, -2, 2, 2)
                .contains(event->position().toPoint())) {
            // Selecting shows the stops afresh, which ends any drag; the drag starts after it.
            if (i != selected_)
                emit StopSelected(i);
            dragged_ = i;
            dragPosition_ = *stops_[i].position;
            update();
            return;
        }
    }
}

void BarEditor::mouseMoveEvent(QMouseEvent* event) {
    if (dragged_ < 0)
        return;
    dragPosition_ = PositionAt(event->position().toPoint().x());
    update();
}

void BarEditor::mouseReleaseEvent(QMouseEvent*) {
    if (dragged_ < 0)
        return;
    const int index = dragged_;
    dragged_ = -1;
    if (dragPosition_ != *stops_[index].position)
        emit StopMoved(index, dragPosition_);
    update();
}

void BarEditor::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (step != 0 && event->modifiers() & Qt::ShiftModifier)
        emit StopMoved(selected_, PositionOfEntry(EntryOf(*stops_[selected_].position) + step));
    else if (step != 0)
        emit StopSelected(std::clamp(selected_ + step, 0, int(stops_.size()) - 1));
    else if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)
        emit StopRemoved(selected_);
    else
        QWidget::keyPressEvent(event);
}

void BarEditor::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
}

void BarEditor::dragMoveEvent(QDragMoveEvent* event) {
    if (DraggedColor(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void BarEditor::dropEvent(QDropEvent* event) {
    const std::optional<ColorChoice> color = DraggedColor(event->mimeData());
    if (!color)
        return;
    event->acceptProposedAction();
    emit StopAdded(*color, PositionAt(event->position().toPoint().x()));
}

} // namespace velloran
