#pragma once

#include "project/bar_lines.h"

#include <QAbstractScrollArea>
#include <vector>

namespace velloran {

// The bar as the screen shows it, a raster line a row of at least two pixels: captioned strips of
// its targets, the codes written (frame A and frame B under interlace) and what the mode's model
// of the screen shows, framed on a dark ground so that white and black lines both show; beside
// them a plot of each line's dE00 between seen and target, and in the margin the lines numbered
// and the stops marked. It zooms both ways and scrolls beyond the window. Pointing at a line, or
// moving to it with Up and Down, tells its number, codes, target, seen colour and dE00, and tells
// it again when the bar changes under it.
class BarView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit BarView(QWidget* parent = nullptr);

    // exact: the mode's own codes; else the nearest codes, shown until those come.
    void ShowBar(const BarLines& bar, const TPalette& palette, bool exact);
    // The lines the stops land on, the selected one marked.
    void ShowStops(const std::vector<int>& lines, int selected);
    // Another mode's or rule's codes and seen strip beside the bar's, each set captioned with
    // its name and mean dE00; nullopt for none.
    void ShowCompared(std::optional<BarLines> other, const QString& ownName,
                      const QString& otherName);
    const std::optional<BarLines>& Compared() const { return compared_; }
    // Pixels a line, 0 to fit the height (then below 2, or below 1, when the bar needs it);
    // pixels a strip, 0 to fill the width.
    void SetLineHeight(int pixels);
    void SetStripWidth(int pixels);
    int LineHeight() const;
    // What the plot's colours mean, as rich text.
    static QString PlotLegend();

    bool Exact() const { return exact_; }
    // "mean dE00 1.23, max 4.56"
    const QString& Summary() const { return summary_; }
    QString LineText(int line) const;
    // The line under a point of the viewport, -1 off the strips and the plot.
    int LineAt(QPoint point) const;
    // A line's row across the strips and the plot, in the viewport.
    QRect LineRect(int line) const;

signals:
    // A line's text, or empty when none is pointed at.
    void LineHovered(const QString& text);
    void LineDoubleClicked(int line);
    // Ctrl and the wheel, or Ctrl with + and -: the line height asked for.
    void LineHeightWanted(int pixels);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int Lines() const { return static_cast<int>(bar_.targets.size()); }
    // Pixels a line, fractional when a fitted bar shares pixels; a line's top in the content.
    double Pitch() const;
    int LineY(int line) const;
    int OwnStrips() const { return bar_.codes.codesB.empty() ? 3 : 4; }
    // Shown once it is of the bar's lines: until its own result comes, it may be an earlier one.
    bool ComparedShown() const;
    int Strips() const { return OwnStrips() + (ComparedShown() ? 2 : 0); }
    int HeaderHeight() const;
    int GutterWidth() const;
    int StripWidth() const;
    int PlotWidth() const;
    int StripLeft(int strip) const;
    int PlotLeft() const;
    QSize ContentSize() const;
    void UpdateScrollBars();
    void SetCurrent(int line);
    void Paint(QPainter& painter, int firstLine, int lastLine) const;
    void PaintHeader(QPainter& painter) const;

    BarLines bar_;
    TPalette palette_{};
    bool exact_ = true;
    BarDifferences differences_;
    double scale_ = 1; // the plot's full width in dE00
    QString summary_;
    QString ownMean_; // "mean 3.46" under the own strips' name when compared
    std::optional<BarLines> compared_;
    QString ownCaption_;
    QString comparedCaption_;
    QString comparedMean_;
    std::vector<int> stopLines_;
    int selectedStop_ = -1;
    int current_ = -1; // the line pointed at or moved to
    int lineHeight_ = 0;
    int stripWidth_ = 0;
};

} // namespace velloran
