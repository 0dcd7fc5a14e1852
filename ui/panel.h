#pragma once

#include "core/colour/color.h"

#include <QWidget>
#include <functional>

namespace velloran {

// What a dragged panel carries, so that drop targets can tell it from other drags.
inline constexpr char PanelMimeType[] = "application/x-velloran-panel";

// A flat or raised coloured box with a centred caption. It can be dragged and
// can take drops, through handlers its owner sets.
class TPanel : public QWidget {
    Q_OBJECT
public:
    using DragOverHandler =
        std::function<void(TPanel* sender, QObject* source, QPoint position, bool& accept)>;
    using DragDropHandler = std::function<void(TPanel* sender, QObject* source, QPoint position)>;

    explicit TPanel(QWidget* parent);

    TColor Color() const { return color_; }
    void SetColor(TColor color);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    void SetRaisedBevel(bool raised);
    // Pressing the left button starts a drag at once, without waiting for movement.
    void SetAutomaticDrag(bool automatic) { automaticDrag_ = automatic; }

    DragOverHandler OnDragOver;
    DragDropHandler OnDragDrop;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool Accepts(QDropEvent* event);

    TColor color_;
    QString caption_;
    bool raisedBevel_ = false;
    bool automaticDrag_ = false;
};

} // namespace velloran
