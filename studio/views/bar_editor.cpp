/*
 * Draws a bar's stops as handles under a gradient strip and turns mouse, key and drop input into
 * signals. It doesn't edit its copy of the bar: a change shows once Show is called with the new
 * one. A pointer's x goes to the nearest line and from there to that line's position in percent,
 * so drags, drops and double clicks land where a stop can be placed. A drag lives apart in
 * dragged_ and dragPosition_, and painting puts that position in place of the stored one until
 * release, Escape or Show ends it.
 */
#include "studio/views/bar_editor.h"

#include "project/color_choice.h"
#include "project/stop_lines.h"
#include "qtcommon/color_conversion.h"
#include "studio/views/color_drag.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace velloran {

BarEditor::BarEditor(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setAccessibleName("Bar stops");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Needs one colour for each stop and a valid selected index, since painting and the description
// index by them unchecked. A drag under way ends here without a signal.
void BarEditor::Show(const BarDesign& bar, const std::vector<TColor>& colors, int selected) {
    bar_ = bar;
    colors_ = colors;
    lines_ = StopLines(bar);
    selected_ = selected;
    dragged_ = -1;
    setAccessibleDescription(
        QString("Stop %1 of %2, line %3, colour %4")
            .arg(selected + 1)
            .arg(bar.stops.size())
            .arg(lines_[selected])
            .arg(QString::fromStdString(ColorChoiceText(bar.stops[selected].color))));
    update();
}

// With text 16 high this gives 80: the strip fills 20 to 51, the handles 55 to 72, and the ring
// round the selected one fits below.
QSize BarEditor::sizeHint() const {
    return {400, fontMetrics().height() * 5};
}

int BarEditor::Margin() const {
    return fontMetrics().height() / 2 + 2;
}

// The inset of Margin() + 2 leaves room for a handle at either end: at Margin() 10 the strip
// starts at 12, and a handle there reaches 9 to the left and its ring 3 more, to 0. The row above
// the strip is for the text shown while dragging.
QRect BarEditor::StripRect() const {
    return {Margin() + 2, fontMetrics().height() + 4, width() - 2 * Margin() - 4,
            fontMetrics().height() * 2};
}

QRect BarEditor::HandleRect(double position) const {
    const QPoint middle = PositionPoint(position);
    const int half = Margin() - 1;
    return {middle.x() - half, middle.y() - half, 2 * half, 2 * half};
}

QPoint BarEditor::PositionPoint(double position) const {
    const QRect strip = StripRect();
    // Width less one puts 0 on the strip's first pixel and 100 on its last. On a strip 376 wide
    // from 12, 50 gives 187.5, rounded to 188, so x is 200.
    return {strip.left() + static_cast<int>(std::lround(position / 100 * (strip.width() - 1))),
            strip.bottom() + Margin() + 3};
}

QPoint BarEditor::StopPoint(int index) const {
    return PositionPoint(bar_.stops[index].position.value());
}

// The line whose place on the strip is nearest x.
int BarEditor::LineAt(int x) const {
    const QRect strip = StripRect();
    // The clamp takes a pointer beyond either end to the first or last line, so a drag may leave
    // the strip, and the max avoids dividing by zero on a very narrow widget.
    const double fraction =
        std::clamp((x - strip.left()) / double(std::max(1, strip.width() - 1)), 0.0, 1.0);
    return static_cast<int>(std::lround(fraction * LastStopLine(bar_)));
}

double BarEditor::PositionAt(int x) const {
    // A line without a position counts as the bar's end.
    return PositionOnLine(bar_, LineAt(x)).value_or(100);
}

double BarEditor::ShownPosition(int index) const {
    return index == dragged_ ? dragPosition_ : bar_.stops[index].position.value();
}

// The topmost handle at the point, the last painted; -1 for none.
int BarEditor::HandleAt(QPoint point) const {
    // Boxes are tested at the stops' stored positions, with two pixels of slack on each side.
    for (int i = int(bar_.stops.size()) - 1; i >= 0; --i)
        if (HandleRect(bar_.stops[i].position.value()).adjusted(-2, -2, 2, 2).contains(point))
            return i;
    return -1;
}

void BarEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect strip = StripRect();
    QLinearGradient gradient(strip.topLeft(), strip.topRight());
    // The gradient takes fractions from 0 to 1, and ShownPosition lets the colours follow a handle
    // while it is dragged.
    for (std::size_t i = 0; i < bar_.stops.size(); ++i)
        gradient.setColorAt(ShownPosition(int(i)) / 100, ToQColor(colors_[i]));
    painter.fillRect(strip, gradient);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(strip.adjusted(0, 0, -1, -1));

    // The selected handle last, so that it is never hidden, and ringed in black, white and the
    // highlight so that it shows on any colour.
    std::vector<int> order;
    for (int i = 0; std::cmp_less(i, bar_.stops.size()); ++i)
        if (i != selected_)
            order.push_back(i);
    order.push_back(selected_);
    for (const int i : order) {
        const QRect handle = HandleRect(ShownPosition(i));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawLine(handle.center().x(), strip.bottom(), handle.center().x(), handle.top());
        painter.setBrush(ToQColor(colors_[i]));
        if (i != selected_) {
            painter.drawRect(handle);
            continue;
        }
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(handle);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawRect(handle.adjusted(-1, -1, 1, 1));
        painter.setPen(QPen(palette().color(QPalette::Highlight), hasFocus() ? 3 : 2));
        painter.drawRect(handle.adjusted(-3, -3, 3, 3));
    }
    if (dragged_ >= 0) {
        // Where the stop lands, as it moves.
        const QString where =
            QString("line %1 · %2 %").arg(StopLine(bar_, dragPosition_)).arg(dragPosition_);
        const int x = PositionPoint(dragPosition_).x();
        const int textWidth = fontMetrics().horizontalAdvance(where);
        painter.setPen(palette().color(QPalette::WindowText));
        // Centred on the handle but kept inside the widget. The inner max keeps the clamp's bounds
        // in order when the text is wider than the widget.
        painter.drawText(std::clamp(x - textWidth / 2, 0, std::max(0, width() - textWidth)),
                         fontMetrics().ascent(), where);
    }
}

void BarEditor::mousePressEvent(QMouseEvent* event) {
    const int i = HandleAt(event->position().toPoint());
    // A stop's context menu is about that stop.
    if (event->button() == Qt::RightButton && i >= 0 && i != selected_)
        emit StopSelected(i);
    if (event->button() != Qt::LeftButton || i < 0)
        return;
    // Selecting shows the stops afresh, which ends any drag; the drag starts after it.
    if (i != selected_)
        emit StopSelected(i);
    dragged_ = i;
    // Starting from the stored position lets a press and release without a move end as
    // DragCancelled, not as a move.
    dragPosition_ = bar_.stops[i].position.value();
    update();
}

void BarEditor::mouseMoveEvent(QMouseEvent* event) {
    if (dragged_ < 0)
        return;
    const double position = PositionAt(event->position().toPoint().x());
    // Positions are snapped to lines, so moves within one line give the same value and send
    // nothing.
    if (position == dragPosition_)
        return;
    dragPosition_ = position;
    update();
    emit StopDragged(dragged_, position);
}

void BarEditor::mouseReleaseEvent(QMouseEvent*) {
    if (dragged_ < 0)
        return;
    // The drag is cleared before either signal goes out, so a receiver that calls Show or repaints
    // finds none under way; the index is kept for the signal.
    const int index = dragged_;
    dragged_ = -1;
    update();
    if (dragPosition_ != bar_.stops[index].position.value())
        emit StopMoved(index, dragPosition_);
    else
        emit DragCancelled();
}

void BarEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (event->button() != Qt::LeftButton)
        return;
    // QWidget's own handler would treat this as a press, which here would start a drag, so it
    // isn't called. Clicks below the row of handles are ignored.
    if (const int handle = HandleAt(point); handle >= 0)
        emit StopColorWanted(handle);
    else if (point.y() <= StripRect().bottom() + 2 * Margin())
        emit StopWanted(PositionAt(point.x()));
}

void BarEditor::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    const int line = lines_.empty() ? 0 : lines_[selected_];
    // Escape is taken only during a drag; otherwise it goes on to QWidget and so may reach the
    // parent.
    if (event->key() == Qt::Key_Escape && dragged_ >= 0) {
        dragged_ = -1;
        update();
        emit DragCancelled();
    } else if (step != 0 && event->modifiers() & Qt::ShiftModifier) {
        // Past the bar's ends, where no position comes back, nothing is sent.
        if (const std::optional<double> position = PositionOnLine(bar_, line + step))
            emit StopNudged(selected_, *position);
    } else if (step != 0) {
        emit StopSelected(std::clamp(selected_ + step, 0, int(bar_.stops.size()) - 1));
    } else {
        QWidget::keyPressEvent(event);
    }
}

void BarEditor::dragEnterEvent(QDragEnterEvent* event) {
    // Qt sends moves and the drop only after the enter is accepted, so both events share one test.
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
    // Only x counts, so a colour may be dropped anywhere on the widget.
    emit StopAdded(*color, PositionAt(event->position().toPoint().x()));
}

} // namespace velloran
