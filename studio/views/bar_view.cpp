/*
 * Paints a bar as one row a line, with strips for the target, the codes and the seen colours, a
 * compared bar's strips when its line count matches, and a plot of each line's dE00. The Show and
 * Set methods store what they are given, then refresh the scroll ranges or repaint as needed.
 * Sizes and places are worked out afresh from that state, the font and the viewport, so painting,
 * scrolling and hit tests agree. Content coordinates begin below the header, which scrolls
 * sideways only. Mouse and keys move current_ through SetCurrent, which sends its text out; a wish
 * for another line height is only signalled.
 */
#include "studio/views/bar_view.h"

#include "core/palette/code_text.h"
#include "project/color_choice.h"
#include "qtcommon/color_conversion.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace velloran {

namespace {

constexpr int Margin = 8;
constexpr int StripGap = 6;
constexpr int PlotGap = 14;
// A neutral dark ground, and frames light enough that a black line shows against them as well
// as a white one against the ground.
const QColor Ground(0x2B, 0x2B, 0x2B);
const QColor Frame(0x8C, 0x8C, 0x8C);
const QColor Caption(0xDC, 0xDC, 0xDC);
const QColor PlotGround(0x36, 0x36, 0x36);

QString ColorName(TColor color) {
    return QString::fromStdString(ColorText(color));
}

QString Code(int code) {
    return code < 0 ? "none" : "$" + QString::fromStdString(CodeText(code));
}

// dE00 about 1 is a just noticeable difference, about 3 plain to see side by side.
struct DifferenceBand {
    // An exclusive bound: a dE00 of exactly 1 falls in the next band.
    double below;
    QColor color;
    const char* meaning;
};
constexpr double Unbounded = std::numeric_limits<double>::infinity();
// Must stay in ascending order, since DifferenceColor takes the first band whose bound is above
// the value.
const DifferenceBand DifferenceBands[] = {
    {1, {0x6A, 0xA8, 0x4F}, "under 1, not told apart"},
    {3, {0xD8, 0xB0, 0x4C}, "1 to 3, seen side by side"},
    {Unbounded, {0xE8, 0x5A, 0x4A}, "3 or more, plain to see"},
};

QColor DifferenceColor(double difference) {
    for (const DifferenceBand& band : DifferenceBands)
        if (difference < band.below)
            return band.color;
    // Reached only by a value that is not below infinity, such as a NaN.
    return DifferenceBands[std::size(DifferenceBands) - 1].color;
}

// The plot's full width: the first of these at or above the largest dE00.
double PlotScale(double largest) {
    // A largest of 3.46 gives 5, exactly 5 stays 5, and over 50 gives 100. With no differences the
    // caller passes 0 and gets 2, so the plot never divides by zero.
    for (const double scale : {2.0, 5.0, 10.0, 20.0, 50.0})
        if (largest <= scale)
            return scale;
    return 100;
}

// Under a set of strips' name: "mean 3.46"
QString MeanCaption(std::optional<double> mean) {
    return mean ? QString("mean %1").arg(*mean, 0, 'f', 2) : QString("no codes");
}

} // namespace

// Built from the bands the plot is coloured by, so the two can't drift apart. The text is HTML and
// needs a label that shows rich text.
QString BarView::PlotLegend() {
    QString legend = "dE00 a line:";
    for (const DifferenceBand& band : DifferenceBands)
        legend += QString(" &nbsp;<span style=\"color:%1\">&#9632;</span> %2")
                      .arg(band.color.name(), band.meaning);
    return legend;
}

BarView::BarView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves would arrive only while a button is held, and pointing at a line
    // would show nothing.
    viewport()->setMouseTracking(true);
    setAccessibleName("Bar view");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QPalette colors = viewport()->palette();
    colors.setColor(viewport()->backgroundRole(), Ground);
    viewport()->setPalette(colors);
    viewport()->setAutoFillBackground(true);
    summary_ = "no bar yet";
}

void BarView::ShowBar(const BarLines& bar, const TPalette& palette, bool exact) {
    bar_ = bar;
    palette_ = palette;
    exact_ = exact;
    differences_ = Differences(bar);
    scale_ = PlotScale(differences_.max.value_or(0));
    // The maximum is read whenever there is a mean, so Differences must give both or neither.
    summary_ = differences_.mean ? QString("mean dE00 %1, max %2")
                                       .arg(differences_.mean.value(), 0, 'f', 2)
                                       .arg(differences_.max.value(), 0, 'f', 2)
                                 : QString("no line has a code");
    ownMean_ = MeanCaption(differences_.mean);
    current_ = std::min(current_, Lines() - 1);
    UpdateScrollBars();
    viewport()->update();
    // What the line pointed at shows now.
    SetCurrent(current_);
}

void BarView::ShowCompared(std::optional<BarLines> other, const QString& ownName,
                           const QString& otherName) {
    // An empty value takes the comparison away; the old captions stay but are not painted.
    compared_ = std::move(other);
    if (compared_) {
        ownCaption_ = ownName;
        comparedCaption_ = otherName;
        comparedMean_ = MeanCaption(Differences(*compared_).mean);
    }
    UpdateScrollBars();
    viewport()->update();
}

bool BarView::ComparedShown() const {
    // The two bars arrive by separate calls and may differ in length in between. Painting indexes
    // the compared bar by this bar's line numbers, so it is left out until the counts agree.
    return compared_ && compared_->targets.size() == bar_.targets.size();
}

void BarView::ShowStops(const std::vector<int>& lines, int selected) {
    stopLines_ = lines;
    selectedStop_ = selected;
    viewport()->update();
}

void BarView::SetLineHeight(int pixels) {
    // 0 fits the lines to the viewport, and 1 is drawn as 2; see Pitch.
    lineHeight_ = pixels;
    UpdateScrollBars();
    viewport()->update();
}

void BarView::SetStripWidth(int pixels) {
    // 0 fits the strips to the viewport.
    stripWidth_ = pixels;
    UpdateScrollBars();
    viewport()->update();
}

int BarView::LineHeight() const {
    // The base for steps of the line height, so the first step from a fitted view starts at what
    // is shown; a pitch below one pixel counts as 1.
    return std::max(1, int(Pitch()));
}

// The height of a line in pixels, which may be a fraction. It is never 0, so callers can divide by
// it: without lines it is 2.
double BarView::Pitch() const {
    if (lineHeight_ > 0 || Lines() == 0)
        return std::max(2, lineHeight_);
    // Fitted, whole pixels a line while they fit; a tall bar shares pixels rather than scroll.
    const int room = std::max(1, viewport()->height() - HeaderHeight() - 2 * Margin);
    const double pitch = double(room) / Lines();
    // With 500 pixels of room, 200 lines give 2.5, cut to 2 so that all are equally high, while
    // 700 lines give 0.714, kept as it is so that all of them fit.
    return pitch >= 1 ? std::floor(pitch) : pitch;
}

int BarView::LineY(int line) const {
    return Margin + int(std::lround(line * Pitch()));
}

// The captions, and under the plot's its scale.
int BarView::HeaderHeight() const {
    // Comparing needs three rows: the strips' captions, the sets' names and their means.
    return (ComparedShown() ? 3 : 2) * fontMetrics().height() + 8;
}

int BarView::GutterWidth() const {
    // Line numbers, then the stops' marks.
    return fontMetrics().horizontalAdvance("400") + 14;
}

int BarView::PlotWidth() const {
    return fontMetrics().horizontalAdvance("0") * 20;
}

int BarView::StripWidth() const {
    if (stripWidth_ > 0)
        return stripWidth_;
    const int room = viewport()->width() - 2 * Margin - GutterWidth() - PlotGap - PlotWidth() -
                     (Strips() - 1) * StripGap;
    // Never narrower than its longest caption; when the strips then don't fit, the horizontal
    // scroll bar takes over.
    return std::clamp(room / Strips(), fontMetrics().horizontalAdvance("Frame B") + 4, 120);
}

int BarView::StripLeft(int strip) const {
    return Margin + GutterWidth() + strip * (StripWidth() + StripGap);
}

int BarView::PlotLeft() const {
    // StripLeft(Strips()) is where one more strip would start, so the gap it includes is taken off
    // again.
    return StripLeft(Strips()) - StripGap + PlotGap;
}

QSize BarView::ContentSize() const {
    // LineY already counts the top margin, so only the bottom one is added. The header is left out
    // because it doesn't scroll with the lines.
    return {PlotLeft() + PlotWidth() + Margin, LineY(Lines()) + Margin};
}

// Has to run after a change to the number of lines or strips, to their size or to the viewport, or
// the ranges no longer match what is painted.
void BarView::UpdateScrollBars() {
    const QSize content = ContentSize();
    const int height = viewport()->height() - HeaderHeight();
    verticalScrollBar()->setRange(0, std::max(0, content.height() - height));
    verticalScrollBar()->setPageStep(height);
    verticalScrollBar()->setSingleStep(LineHeight());
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

void BarView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

// In viewport coordinates, from the first strip to the plot's right edge. A line that shares its
// pixel still gets a height of 1.
QRect BarView::LineRect(int line) const {
    const int left = StripLeft(0) - horizontalScrollBar()->value();
    const int top = HeaderHeight() + LineY(line) - verticalScrollBar()->value();
    return {left, top, PlotLeft() + PlotWidth() - StripLeft(0),
            std::max(1, LineY(line + 1) - LineY(line))};
}

int BarView::LineAt(QPoint point) const {
    if (Lines() == 0 || point.y() < HeaderHeight())
        return -1;
    const int x = point.x() + horizontalScrollBar()->value();
    const int y = point.y() - HeaderHeight() - Margin + verticalScrollBar()->value();
    if (x < StripLeft(0) || x >= PlotLeft() + PlotWidth() || y < 0)
        return -1;
    // The last line whose top is at or above the point: a line that shares its pixel with the
    // next is reached by the keys only.
    const int line = int(std::ceil((y + 0.5) / Pitch())) - 1;
    return line < Lines() ? line : -1;
}

QString BarView::LineText(int line) const {
    QString codes = Code(bar_.codes.codes[line]);
    if (!bar_.codes.codesB.empty())
        codes = "frames " + codes + " and " + Code(bar_.codes.codesB[line]);
    QString text =
        QString("Line %1: %2, target %3").arg(line).arg(codes, ColorName(bar_.targets[line]));
    // A line with a seen colour must have a difference too, as its value is taken unchecked.
    if (bar_.seen[line])
        text += QString(", seen %1, dE00 %2")
                    .arg(ColorName(bar_.seen[line].value()))
                    .arg(differences_.lines[line].value(), 0, 'f', 2);
    return text;
}

// Takes -1 for no line. The text goes out even when the line is the same, because ShowBar relies
// on that to renew it after the codes change; only the repaint is skipped.
void BarView::SetCurrent(int line) {
    if (line != current_)
        viewport()->update();
    current_ = line;
    const QString text = line < 0 ? QString() : LineText(line);
    setAccessibleDescription(line < 0 ? summary_ : text);
    emit LineHovered(text);
}

void BarView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const double pitch = Pitch();
    const int scrolled = verticalScrollBar()->value();
    const int first = std::max(0, int((scrolled - Margin) / pitch));
    const int last =
        std::min(Lines() - 1, int((scrolled + viewport()->height() - HeaderHeight()) / pitch));
    painter.save();
    // Paint works in content coordinates, so the painter carries the scrolling. The header comes
    // after the restore, and last, to cover rows scrolled up beneath it.
    painter.translate(-horizontalScrollBar()->value(), HeaderHeight() - scrolled);
    Paint(painter, first, last);
    painter.restore();
    PaintHeader(painter);
}

// Draws the lines first to last, both included, while the frames span the whole bar.
void BarView::Paint(QPainter& painter, int first, int last) const {
    const double pitch = Pitch();
    const int width = StripWidth();
    const int top = Margin;
    const int bottom = LineY(Lines());
    const auto rowOf = [&](int line) {
        // Empty for a line that shares its pixel with the next, so the later line's colour is the
        // one seen there.
        return QRect(0, LineY(line), width, LineY(line + 1) - LineY(line));
    };
    // A hatch, so that a line without a colour isn't taken for a grey one.
    const QBrush none(QColor(0x60, 0x60, 0x60), Qt::DiagCrossPattern);

    // The strips: targets, codes (or both frames), seen.
    std::vector<std::function<std::optional<TColor>(int)>> strips{
        [&](int line) -> std::optional<TColor> { return bar_.targets[line]; },
        [&](int line) -> std::optional<TColor> {
            const int code = bar_.codes.codes[line];
            return code < 0 ? std::nullopt : std::optional(palette_[code]);
        }};
    // The order in which strips are added must match the captions in PaintHeader.
    if (!bar_.codes.codesB.empty())
        strips.emplace_back([&](int line) -> std::optional<TColor> {
            const int code = bar_.codes.codesB[line];
            return code < 0 ? std::nullopt : std::optional(palette_[code]);
        });
    strips.emplace_back([&](int line) { return bar_.seen[line]; });
    // The compared bar gets two strips, its codes and seen colours; the target strip serves both.
    // PaintHeader counts on the two.
    if (ComparedShown()) {
        strips.emplace_back([&](int line) -> std::optional<TColor> {
            const int code = compared_->codes.codes[line];
            return code < 0 ? std::nullopt : std::optional(palette_[code]);
        });
        strips.emplace_back([&](int line) { return compared_->seen[line]; });
    }
    for (int strip = 0; std::cmp_less(strip, strips.size()); ++strip) {
        const int left = StripLeft(strip);
        for (int line = first; line <= last; ++line) {
            const std::optional<TColor> color = strips[strip](line);
            const QRect row = rowOf(line).translated(left, 0);
            if (color)
                painter.fillRect(row, ToQColor(*color));
            else
                painter.fillRect(row, none);
        }
        painter.setPen(Frame);
        painter.setBrush(Qt::NoBrush);
        // drawRect covers one pixel more than its size each way, so the frame lies just outside
        // the colours.
        painter.drawRect(left - 1, top - 1, width + 1, bottom - top + 1);
    }

    // Line numbers, as often as they fit.
    const QFontMetrics metrics = fontMetrics();
    int every = 1;
    for (const int step : {1, 2, 5, 10, 20, 50, 100, 200}) {
        every = step;
        // With text 16 high and 6 pixels a line, steps of 1 and 2 give 6 and 12, too little for
        // the 18 needed, so every fifth line is numbered.
        if (step * pitch >= metrics.height() + 2)
            break;
    }
    painter.setPen(Caption);
    const int numbersRight = Margin + metrics.horizontalAdvance("400");
    for (int line = first - first % every; line <= last; line += every) {
        const int middle = (LineY(line) + LineY(line + 1)) / 2;
        painter.drawText(
            QRect(Margin, middle - metrics.height() / 2, numbersRight - Margin, metrics.height()),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(line));
    }
    // The stops' marks, pointing at their lines; the selected one larger and white.
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; std::cmp_less(i, stopLines_.size()); ++i) {
        const bool selected = i == selectedStop_;
        const int size = selected ? 6 : 4;
        const double middle = top + (stopLines_[i] + 0.5) * pitch;
        const double tip = StripLeft(0) - 2;
        QPainterPath mark;
        mark.moveTo(tip, middle);
        mark.lineTo(tip - size * 1.5, middle - size);
        mark.lineTo(tip - size * 1.5, middle + size);
        mark.closeSubpath();
        painter.fillPath(mark, selected ? QColor(Qt::white) : Frame);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);

    // The plot: a bar a line as long as its dE00, on a scale of whole steps.
    const int plotLeft = PlotLeft();
    const int plotWidth = PlotWidth();
    painter.fillRect(plotLeft, top, plotWidth, bottom - top, PlotGround);
    // Up to 10 there is a line for each whole dE00; a scale of 20 has one every 2. The frame
    // stands for the last.
    const double tick = scale_ <= 10 ? 1 : scale_ / 10;
    painter.setPen(QColor(0x4A, 0x4A, 0x4A));
    for (int step = 1; step * tick < scale_; ++step) {
        const int x = plotLeft + int(step * tick / scale_ * plotWidth);
        painter.drawLine(x, top, x, bottom - 1);
    }
    for (int line = first; line <= last; ++line) {
        const double difference = differences_.lines[line].value_or(0);
        if (difference <= 0)
            continue;
        // A dE00 of 3.46 on a scale of 5 and a plot 160 wide is 111 pixels long. Even the smallest
        // difference gets one pixel, so it can be told from none.
        const int length = std::max(1, int(std::lround(difference / scale_ * plotWidth)));
        // rowOf is as wide as a strip, so the right edge moves by length less width to make the
        // bar its own length.
        painter.fillRect(rowOf(line).translated(plotLeft, 0).adjusted(0, 0, length - width, 0),
                         DifferenceColor(difference));
    }
    painter.setPen(Frame);
    painter.drawRect(plotLeft - 1, top - 1, plotWidth + 1, bottom - top + 1);

    // The line pointed at, outlined in black and white to show on any colour.
    if (current_ >= 0) {
        // Set outside the row so that it doesn't cover the line's colours, and at least one pixel
        // high inside for a line that shares its pixel.
        const QRect row(StripLeft(0) - 2, LineY(current_) - 2,
                        plotLeft + plotWidth - StripLeft(0) + 3,
                        std::max(1, LineY(current_ + 1) - LineY(current_)) + 3);
        painter.setPen(Qt::black);
        painter.drawRect(row);
        painter.setPen(Qt::white);
        painter.drawRect(row.adjusted(-1, -1, 1, 1));
    }
}

void BarView::PaintHeader(QPainter& painter) const {
    const int height = HeaderHeight();
    // Filled before the painter is shifted, so the ground covers the whole width however far the
    // view is scrolled.
    painter.fillRect(0, 0, viewport()->width(), height, Ground);
    painter.translate(-horizontalScrollBar()->value(), 0);
    painter.setPen(Caption);
    QStringList captions{"Target"};
    captions << (bar_.codes.codesB.empty() ? QStringList{"Codes"}
                                           : QStringList{"Frame A", "Frame B"});
    captions << "Seen";
    const QFontMetrics metrics = fontMetrics();
    const int row = metrics.height();
    // Compared, each set's name and mean over its strips, the strips' captions above.
    const bool compared = ComparedShown();
    if (compared)
        captions << "Codes"
                 << "Seen";
    // Each caption may use half the gap on either side of its strips, and is cut with an ellipsis
    // beyond that.
    const auto caption = [&](int first, int count, int top, int height, const QString& text) {
        const QRect room(StripLeft(first) - StripGap / 2, top, count * (StripWidth() + StripGap),
                         height);
        painter.drawText(room, Qt::AlignCenter,
                         metrics.elidedText(text, Qt::ElideRight, room.width()));
    };
    for (int strip = 0; strip < captions.size(); ++strip)
        caption(strip, 1, compared ? 4 : 0, compared ? row : height, captions[strip]);
    if (compared) {
        // Strip 0, the target, belongs to both sets, so this set's name starts at strip 1 and the
        // compared one's at OwnStrips(), over its two strips.
        caption(1, OwnStrips() - 1, 4 + row, row, ownCaption_);
        caption(1, OwnStrips() - 1, 4 + 2 * row, row, ownMean_);
        caption(OwnStrips(), 2, 4 + row, row, comparedCaption_);
        caption(OwnStrips(), 2, 4 + 2 * row, row, comparedMean_);
    }
    const QRect scale(PlotLeft(), height - 4 - row, PlotWidth(), row);
    painter.drawText(scale.translated(0, -row), Qt::AlignCenter, "dE00");
    painter.drawText(scale, Qt::AlignLeft, "0");
    painter.drawText(scale, Qt::AlignHCenter, QString::number(scale_ / 2));
    painter.drawText(scale, Qt::AlignRight, QString::number(scale_));
}

void BarView::mouseMoveEvent(QMouseEvent* event) {
    SetCurrent(LineAt(event->position().toPoint()));
}

void BarView::leaveEvent(QEvent*) {
    // With the focus the line stays when the pointer leaves, so the keys can go on from it.
    if (!hasFocus())
        SetCurrent(-1);
}

void BarView::mouseDoubleClickEvent(QMouseEvent* event) {
    const int line = LineAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && line >= 0)
        emit LineDoubleClicked(line);
}

void BarView::keyPressEvent(QKeyEvent* event) {
    // A page is one line less than fits, so a line stays in sight as a landmark: 400 pixels at a
    // pitch of 10 move by 39.
    const int page = std::max(1, int((viewport()->height() - HeaderHeight()) / Pitch()) - 1);
    int line = current_;
    switch (event->key()) {
    case Qt::Key_Up:
        line = std::max(0, line - 1);
        break;
    case Qt::Key_Down:
        line = line + 1;
        break;
    case Qt::Key_PageUp:
        line = std::max(0, line - page);
        break;
    case Qt::Key_PageDown:
        line = std::max(0, line) + page;
        break;
    case Qt::Key_Home:
        line = 0;
        break;
    case Qt::Key_End:
        line = Lines() - 1;
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
        // Without Ctrl these keys fall through to the base class like any other.
        if (event->modifiers() & Qt::ControlModifier) {
            emit LineHeightWanted(LineHeight() + (event->key() == Qt::Key_Minus ? -1 : 1));
            return;
        }
        [[fallthrough]];
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (Lines() == 0)
        return;
    // Down, Page Down and an End without lines are limited here, after the check for an empty bar.
    line = std::min(line, Lines() - 1);
    SetCurrent(line);
    // Keep it in sight.
    const int top = LineY(line);
    const int bottom = std::max(top + 1, LineY(line + 1));
    const int height = viewport()->height() - HeaderHeight();
    QScrollBar* bar = verticalScrollBar();
    // Scrolls only as far as needed. Line tops and the scroll bar's value are both in content
    // coordinates, so they compare directly.
    if (top < bar->value())
        bar->setValue(top);
    else if (bottom > bar->value() + height)
        bar->setValue(bottom - height);
}

void BarView::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Qt counts 120 for a notch of a common wheel, so 240 makes the lines two pixels higher.
    const int steps = event->angleDelta().y() / 120;
    if (steps != 0)
        emit LineHeightWanted(LineHeight() + steps);
}

} // namespace velloran
