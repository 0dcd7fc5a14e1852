#pragma once

#include "export/picture.h"
#include "project/bar_lines.h"

#include <QImage>
#include <QWidget>

namespace velloran {

// The bar's picture as the command line's --png draws it (target, codes, seen), as tall as the
// window allows times the zoom. Hovering a line tells its number, codes, target and seen colour
// and their dE00.
class BarView : public QWidget {
    Q_OBJECT
public:
    explicit BarView(QWidget* parent = nullptr);

    void ShowBar(const Picture& picture, const BarLines& bar);
    // 1 fits the window; n is n times that.
    void SetZoom(int zoom);
    // "mean dE00 1.23, max 4.56"
    const QString& Summary() const { return summary_; }
    QString LineText(int line) const;
    // The line under a point of the widget, -1 outside the picture.
    int LineAt(QPoint point) const;

signals:
    void LineHovered(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QRect PictureRect() const;

    QImage image_;
    BarLines bar_;
    QString summary_;
    int zoom_ = 1;
};

} // namespace velloran
