#include "ui/panel.h"

#include "qtcommon/color_conversion.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>

namespace velloran {

TPanel::TPanel(QWidget* parent)
    : QWidget(parent), color_(ToTColor(palette().color(QPalette::Button))) {
    setAcceptDrops(true);
}

void TPanel::SetColor(TColor color) {
    color_ = color;
    update();
}

void TPanel::SetCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void TPanel::SetRaisedBevel(bool raised) {
    raisedBevel_ = raised;
    update();
}

void TPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, ToQColor(color_));
    if (raisedBevel_) {
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(area.topLeft(), area.topRight());
        painter.drawLine(area.topLeft(), area.bottomLeft());
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(area.bottomLeft(), area.bottomRight());
        painter.drawLine(area.topRight(), area.bottomRight());
    }
    if (!caption_.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(area, Qt::AlignCenter, caption_);
    }
}

void TPanel::mousePressEvent(QMouseEvent* event) {
    if (!automaticDrag_ || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    auto* data = new QMimeData;
    data->setData(PanelMimeType, caption_.toUtf8());
    data->setColorData(ToQColor(color_));
    // On the heap: the platform may delete the drag after exec() returns.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(grab());
    drag->exec(Qt::CopyAction);
}

bool TPanel::Accepts(QDropEvent* event) {
    bool accept = false;
    if (OnDragOver && event->mimeData()->hasFormat(PanelMimeType))
        OnDragOver(this, event->source(), event->position().toPoint(), accept);
    return accept;
}

void TPanel::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
}

void TPanel::dragMoveEvent(QDragMoveEvent* event) {
    if (Accepts(event))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TPanel::dropEvent(QDropEvent* event) {
    if (!Accepts(event) || !OnDragDrop) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    OnDragDrop(this, event->source(), event->position().toPoint());
}

} // namespace velloran
