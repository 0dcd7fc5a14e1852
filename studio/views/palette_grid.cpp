#include "studio/views/palette_grid.h"

#include "core/palette/code_text.h"
#include "project/color_choice.h"
#include "qtcommon/color_conversion.h"
#include "studio/views/color_drag.h"

#include <QApplication>
#include <QDrag>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

namespace velloran {

namespace {

constexpr int Rows = 16; // hues; the eight luminances are the columns
constexpr int Columns = PaletteSize / Rows;

QString CodeLabel(int code) {
    return QString::fromStdString(CodeText(code));
}

} // namespace

PaletteGrid::PaletteGrid(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAccessibleName("Palette");
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PaletteGrid::SetPalette(const TPalette& palette) {
    palette_ = palette;
    SetCurrent(current_);
}

QSize PaletteGrid::sizeHint() const {
    const int cell = fontMetrics().horizontalAdvance("7F") * 2;
    return {Columns * cell + 1, Rows * cell * 3 / 4 + 1};
}

QRect PaletteGrid::CellRect(int code) const {
    const int width = (this->width() - 1) / Columns;
    const int height = (this->height() - 1) / Rows;
    return {code / Rows * width, code % Rows * height, width, height};
}

int PaletteGrid::CodeAt(QPoint point) const {
    for (int code = 0; code < PaletteSize; ++code)
        if (CellRect(code).contains(point))
            return code;
    return -1;
}

void PaletteGrid::SetCurrent(int code) {
    current_ = code;
    setAccessibleDescription("Colour $" + CodeLabel(code) + ' ' +
                             QString::fromStdString(ColorText(palette_[code])));
    update();
}

void PaletteGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int code = 0; code < PaletteSize; ++code) {
        const QRect cell = CellRect(code);
        const TColor color = palette_[code];
        painter.fillRect(cell, ToQColor(color));
        // Dark codes on dark swatches would be unreadable.
        painter.setPen(ToQColor(color).lightness() < 128 ? Qt::white : Qt::black);
        painter.drawText(cell, Qt::AlignCenter, CodeLabel(code));
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.drawRect(CellRect(current_).adjusted(1, 1, -1, -1));
    }
}

void PaletteGrid::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton ? CodeAt(event->position().toPoint()) : -1;
    pressPoint_ = event->position().toPoint();
    if (pressed_ >= 0)
        SetCurrent(pressed_);
}

void PaletteGrid::mouseMoveEvent(QMouseEvent* event) {
    if (pressed_ < 0 || (event->position().toPoint() - pressPoint_).manhattanLength() <
                            QApplication::startDragDistance())
        return;
    const int code = pressed_;
    pressed_ = -1;
    // On the heap: the platform may delete the drag after exec() returns.
    auto* drag = new QDrag(this);
    drag->setMimeData(ColorMimeData(CodeChoice(code), palette_[code]));
    QPixmap swatch(CellRect(code).size());
    swatch.fill(ToQColor(palette_[code]));
    drag->setPixmap(swatch);
    drag->exec(Qt::CopyAction);
}

void PaletteGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (pressed_ >= 0 && CodeAt(event->position().toPoint()) == pressed_)
        emit ColorPicked(pressed_);
    pressed_ = -1;
}

void PaletteGrid::keyPressEvent(QKeyEvent* event) {
    int code = current_;
    switch (event->key()) {
    case Qt::Key_Up:
        code -= code % Rows > 0 ? 1 : 0;
        break;
    case Qt::Key_Down:
        code += code % Rows < Rows - 1 ? 1 : 0;
        break;
    case Qt::Key_Left:
        code -= code >= Rows ? Rows : 0;
        break;
    case Qt::Key_Right:
        code += code + Rows < PaletteSize ? Rows : 0;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit ColorPicked(current_);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    SetCurrent(code);
}

bool PaletteGrid::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int code = CodeAt(help->pos());
        if (code >= 0)
            QToolTip::showText(help->globalPos(),
                               "$" + CodeLabel(code) + ' ' +
                                   QString::fromStdString(ColorText(palette_[code])),
                               this, CellRect(code));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

} // namespace velloran
