#pragma once

#include "core/colour/color.h"
#include "core/matching/match_method.h"
#include "core/matching/rule_metric.h"

#include <cstddef>
#include <span>
#include <vector>

namespace velloran {

// A palette made ready for choosing a bar's codes under one rule: its distinct colours, each
// prepared for the rule, and what a line shows under pal after each other colour. All of it
// depends on the palette and the rule alone, and a designer changes the bar far more often than
// either: keep one while they stay. Built whole by the constructor and never changed after, so
// that any number of threads may use one at once.
class BarPalette {
public:
    // A rule the modes cannot use is taken as keep-track (see RuleWorksInModes).
    BarPalette(const TPalette& palette, MatchMethod method);

    MatchMethod method() const { return method_; }

    // The distinct colours in the order of their lowest codes, so that the first of equal
    // choices is the lowest code.
    std::span<const TColor> colors() const { return colors_; }
    std::size_t size() const { return colors_.size(); }
    int Code(std::size_t colour) const { return codes_[colour]; }
    const RulePoints& points() const { return points_; }

    // What a line of colour own shows under pal after a line of colour previous, at
    // own * size() + previous: a line tries the same own colours after each previous one in
    // turn, so that what it reads next lies next to what it read last. Whole points side by
    // side, as a line reads them one by one.
    std::span<const RulePoint> palPairs() const { return palPairs_; }
    // The box in Lab that holds own's pairs after every colour, and the largest chroma in it.
    const Lab& PalLow(std::size_t own) const { return palLow_[own]; }
    const Lab& PalHigh(std::size_t own) const { return palHigh_[own]; }
    double PalChroma(std::size_t own) const { return palChroma_[own]; }

private:
    MatchMethod method_;
    std::vector<TColor> colors_;
    std::vector<int> codes_;
    RulePoints points_;
    std::vector<RulePoint> palPairs_;
    std::vector<Lab> palLow_, palHigh_;
    std::vector<double> palChroma_;
};

} // namespace velloran
