#include "studio/views/fade_grid.h"

#include "core/palette/code_text.h"
#include "project/color_choice.h"
#include "qtcommon/color_conversion.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace velloran {

namespace {

constexpr int MinimumCell = 16;
const QColor Ground(0x2B, 0x2B, 0x2B);
const QColor Caption(0xDC, 0xDC, 0xDC);

QString Code(int code) {
    return code < 0 ? "none" : "$" + QString::fromStdString(CodeText(code));
}

} // namespace

FadeGrid::FadeGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    setAccessibleName("Fade grid");
    QPalette colors = viewport()->palette();
    colors.setColor(viewport()->backgroundRole(), Ground);
    viewport()->setPalette(colors);
    viewport()->setAutoFillBackground(true);
}

void FadeGrid::ShowFade(const std::vector<int>& codes,
                        const std::vector<std::vector<GradientStep>>& fades,
                        const TPalette& palette) {
    codes_ = codes;
    fades_ = fades;
    palette_ = palette;
    setAccessibleDescription(QString("%1 colours, %2 steps").arg(Rows()).arg(Steps()));
    UpdateScrollBars();
    viewport()->update();
    SetCurrent(std::min(row_, Rows() - 1), std::min(step_, Steps() - 1));
}

void FadeGrid::SetCellSize(int pixels) {
    cellSize_ = pixels;
    UpdateScrollBars();
    viewport()->update();
}

QSize FadeGrid::CellSize() const {
    const int rows = Rows();
    const int steps = Steps();
    if (cellSize_ > 0 || rows == 0 || steps == 0)
        return {std::max(MinimumCell, cellSize_), std::max(MinimumCell, cellSize_)};
    const int across = (viewport()->width() - RowHeaderWidth() - 8) / steps;
    const int down = (viewport()->height() - ColumnHeaderHeight() - 8) / rows;
    const int width = std::clamp(across, MinimumCell, 64);
    return {width, std::clamp(down, MinimumCell, width)};
}

int FadeGrid::RowHeaderWidth() const {
    return fontMetrics().horizontalAdvance("$7F") + 12;
}

int FadeGrid::ColumnHeaderHeight() const {
    return fontMetrics().height() + 6;
}

void FadeGrid::UpdateScrollBars() {
    const QSize cell = CellSize();
    const int width = viewport()->width() - RowHeaderWidth();
    const int height = viewport()->height() - ColumnHeaderHeight();
    horizontalScrollBar()->setRange(0, std::max(0, Steps() * cell.width() + 8 - width));
    horizontalScrollBar()->setPageStep(width);
    horizontalScrollBar()->setSingleStep(cell.width());
    verticalScrollBar()->setRange(0, std::max(0, Rows() * cell.height() + 8 - height));
    verticalScrollBar()->setPageStep(height);
    verticalScrollBar()->setSingleStep(cell.height());
}

void FadeGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

QRect FadeGrid::CellRect(int row, int step) const {
    const QSize cell = CellSize();
    return {QPoint(RowHeaderWidth() + step * cell.width() - horizontalScrollBar()->value(),
                   ColumnHeaderHeight() + row * cell.height() - verticalScrollBar()->value()),
            cell};
}

std::pair<int, int> FadeGrid::CellAt(QPoint point) const {
    if (point.x() < RowHeaderWidth() || point.y() < ColumnHeaderHeight())
        return {-1, -1};
    const QSize cell = CellSize();
    const int step = (point.x() - RowHeaderWidth() + horizontalScrollBar()->value()) / cell.width();
    const int row =
        (point.y() - ColumnHeaderHeight() + verticalScrollBar()->value()) / cell.height();
    if (row >= Rows() || step >= Steps())
        return {-1, -1};
    return {row, step};
}

QString FadeGrid::CellText(int row, int step) const {
    const GradientStep& cell = fades_[row][step];
    return QString("Colour %1, step %2: %3, target %4")
        .arg(Code(codes_[row]))
        .arg(step)
        .arg(cell.match < 0
                 ? QString("no code")
                 : Code(cell.match) + ' ' + QString::fromStdString(ColorText(palette_[cell.match])),
             QString::fromStdString(ColorText(cell.stepped)));
}

void FadeGrid::SetCurrent(int row, int step) {
    if (row != row_ || step != step_)
        viewport()->update();
    row_ = row;
    step_ = step;
    emit CellHovered(row < 0 || step < 0 ? QString() : CellText(row, step));
}

void FadeGrid::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QSize cell = CellSize();
    const QFontMetrics metrics = fontMetrics();
    // Codes in the cells where they fit, light on dark colours and dark on light.
    const bool coded =
        cell.width() >= metrics.horizontalAdvance("7F") + 4 && cell.height() >= metrics.height();
    const QBrush none(QColor(0x60, 0x60, 0x60), Qt::DiagCrossPattern);
    painter.setClipRect(RowHeaderWidth(), ColumnHeaderHeight(), viewport()->width(),
                        viewport()->height());
    for (int row = 0; row < Rows(); ++row)
        for (int step = 0; step < Steps(); ++step) {
            const QRect rect = CellRect(row, step);
            if (!rect.intersects(viewport()->rect()))
                continue;
            const int code = fades_[row][step].match;
            if (code < 0) {
                painter.fillRect(rect, none);
                continue;
            }
            const QColor color = ToQColor(palette_[code]);
            painter.fillRect(rect, color);
            if (coded) {
                painter.setPen(color.lightness() < 128 ? Qt::white : Qt::black);
                painter.drawText(rect, Qt::AlignCenter, QString::fromStdString(CodeText(code)));
            }
        }
    if (row_ >= 0 && step_ >= 0) {
        const QRect rect = CellRect(row_, step_);
        painter.setPen(Qt::black);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::white);
        painter.drawRect(rect.adjusted(1, 1, -2, -2));
    }
    // Headers: the faded colours' codes down the side, the steps along the top, as often as
    // they fit.
    painter.setPen(Caption);
    painter.setClipRect(0, ColumnHeaderHeight(), RowHeaderWidth(), viewport()->height());
    for (int row = 0; row < Rows(); ++row) {
        const QRect rect = CellRect(row, 0);
        painter.drawText(QRect(0, rect.top(), RowHeaderWidth() - 6, cell.height()),
                         Qt::AlignRight | Qt::AlignVCenter, Code(codes_[row]));
    }
    painter.setClipRect(RowHeaderWidth(), 0, viewport()->width(), ColumnHeaderHeight());
    const int every =
        std::max(1, (metrics.horizontalAdvance("400") + 4 + cell.width() - 1) / cell.width());
    for (int step = 0; step < Steps(); step += every) {
        const QRect rect = CellRect(0, step);
        painter.drawText(
            QRect(rect.left() - cell.width(), 0, 3 * cell.width(), ColumnHeaderHeight()),
            Qt::AlignCenter, QString::number(step));
    }
}

void FadeGrid::mouseMoveEvent(QMouseEvent* event) {
    const auto [row, step] = CellAt(event->position().toPoint());
    SetCurrent(row, step);
}

void FadeGrid::leaveEvent(QEvent*) {
    if (!hasFocus())
        SetCurrent(-1, -1);
}

void FadeGrid::keyPressEvent(QKeyEvent* event) {
    int row = std::max(0, row_);
    int step = std::max(0, step_);
    switch (event->key()) {
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_Left:
        --step;
        break;
    case Qt::Key_Right:
        ++step;
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (Rows() == 0)
        return;
    row = std::clamp(row, 0, Rows() - 1);
    step = std::clamp(step, 0, Steps() - 1);
    SetCurrent(row, step);
    // Keep it in sight.
    const QRect rect = CellRect(row, step);
    if (rect.top() < ColumnHeaderHeight())
        verticalScrollBar()->setValue(verticalScrollBar()->value() - ColumnHeaderHeight() +
                                      rect.top());
    else if (rect.bottom() >= viewport()->height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + rect.bottom() -
                                      viewport()->height() + 1);
    if (rect.left() < RowHeaderWidth())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - RowHeaderWidth() +
                                        rect.left());
    else if (rect.right() >= viewport()->width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + rect.right() -
                                        viewport()->width() + 1);
}

} // namespace velloran
