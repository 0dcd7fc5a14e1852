#include "studio/bar_view.h"

#include "core/colour/color_difference.h"
#include "core/palette/code_text.h"
#include "project/color_choice.h"
#include "qtcommon/picture_image.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace velloran {

namespace {

QString ColorName(TColor color) {
    return QString::fromStdString(ColorText(color));
}

QString Code(int code) {
    return code < 0 ? "none" : "$" + QString::fromStdString(CodeText(code));
}

QString SummaryOf(const BarLines& bar) {
    double sum = 0;
    double max = 0;
    int counted = 0;
    for (std::size_t i = 0; i < bar.targets.size(); ++i) {
        if (!bar.seen[i])
            continue;
        const double difference = DeltaE00(*bar.seen[i], bar.targets[i]);
        sum += difference;
        max = std::max(max, difference);
        ++counted;
    }
    if (counted == 0)
        return "no line has a code";
    return QString("mean dE00 %1, max %2").arg(sum / counted, 0, 'f', 2).arg(max, 0, 'f', 2);
}

} // namespace

BarView::BarView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAccessibleName("Bar preview");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    summary_ = SummaryOf(bar_);
}

void BarView::ShowBar(const Picture& picture, const BarLines& bar) {
    image_ = PictureImage(picture);
    bar_ = bar;
    // Worked out once a bar: the window shows it and hovering outside the picture repeats it.
    summary_ = SummaryOf(bar);
    setAccessibleDescription(summary_);
    update();
}

void BarView::SetZoom(int zoom) {
    zoom_ = zoom;
    setMinimumHeight(zoom == 1 || !parentWidget() ? 0 : zoom * parentWidget()->height());
    update();
}

QString BarView::LineText(int line) const {
    QString codes = Code(bar_.codes.codes[line]);
    if (!bar_.codes.codesB.empty())
        codes = "frames " + codes + " and " + Code(bar_.codes.codesB[line]);
    QString text =
        QString("Line %1: %2, target %3").arg(line).arg(codes, ColorName(bar_.targets[line]));
    if (bar_.seen[line])
        text += QString(", seen %1, dE00 %2")
                    .arg(ColorName(*bar_.seen[line]))
                    .arg(DeltaE00(*bar_.seen[line], bar_.targets[line]), 0, 'f', 2);
    return text;
}

QRect BarView::PictureRect() const {
    if (image_.isNull())
        return {};
    // Lines fill the height; the strips widen in whole pixels, as wide as a screen shows a bar.
    const int widen = std::clamp(width() / image_.width(), 1, 8);
    return {0, 0, image_.width() * widen, height()};
}

int BarView::LineAt(QPoint point) const {
    const QRect picture = PictureRect();
    if (!picture.contains(point) || bar_.targets.empty())
        return -1;
    const auto lines = static_cast<int>(bar_.targets.size());
    return std::min(lines - 1, point.y() * lines / std::max(1, picture.height()));
}

void BarView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(PictureRect(), image_);
}

void BarView::mouseMoveEvent(QMouseEvent* event) {
    const int line = LineAt(event->position().toPoint());
    const QString text = line < 0 ? Summary() : LineText(line);
    setToolTip(line < 0 ? QString() : text);
    emit LineHovered(text);
}

} // namespace velloran
