#pragma once

#include "core/colour/color.h"
#include "core/colour/color_difference.h"
#include "core/colour/color_spaces.h"
#include "core/matching/match_method.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace velloran {

// A colour made ready once for a rule, then compared with many.
struct RulePoint {
    TColor color = 0;
    Lab lab;           // Oklab or CIELAB, as the rule needs
    double chroma = 0; // CIELAB chroma, for ciede2000's lower bounds
};

template <MatchMethod Rule> using RuleTag = std::integral_constant<MatchMethod, Rule>;

// Calls work with the rule as a compile-time tag, so that each rule's loops are its own. Only
// the rules with a distance (keep-track, redmean, oklab, ciede2000, hyab) have a tag; any other
// is taken as keep-track.
template <typename Work> auto WithRule(MatchMethod method, Work work) {
    switch (method) {
    case mmRedmean:
        return work(RuleTag<mmRedmean>{});
    case mmOklab:
        return work(RuleTag<mmOklab>{});
    case mmCiede2000:
        return work(RuleTag<mmCiede2000>{});
    case mmHyab:
        return work(RuleTag<mmHyab>{});
    default:
        return work(RuleTag<mmKeepTrack>{});
    }
}

template <MatchMethod Rule> RulePoint Prepare(TColor color) {
    RulePoint p{color & 0xFFFFFF, {}, 0};
    if constexpr (Rule == mmOklab)
        p.lab = OklabFromColor(color);
    if constexpr (Rule == mmCiede2000 || Rule == mmHyab)
        p.lab = CieLabFromColor(color);
    if constexpr (Rule == mmCiede2000)
        p.chroma = std::hypot(p.lab.a, p.lab.b);
    return p;
}

// Many colours prepared for a rule, each part in an array of its own, so that a loop over them
// runs in vector lanes.
class RulePoints {
public:
    std::size_t size() const { return colors_.size(); }
    RulePoint operator[](std::size_t i) const { return {colors_[i], labs_[i], chromas_[i]}; }
    void reserve(std::size_t n) {
        colors_.reserve(n);
        labs_.reserve(n);
        chromas_.reserve(n);
    }
    void push_back(const RulePoint& p) {
        colors_.push_back(p.color);
        labs_.push_back(p.lab);
        chromas_.push_back(p.chroma);
    }

private:
    std::vector<TColor> colors_;
    std::vector<Lab> labs_;
    std::vector<double> chromas_;
};

template <MatchMethod Rule> RulePoints Prepared(std::span<const TColor> colors) {
    RulePoints points;
    points.reserve(colors.size());
    for (const TColor c : colors)
        points.push_back(Prepare<Rule>(c));
    return points;
}

// The rule's matching score: the squared RGB distance, redmean's, the squared Oklab distance,
// dE00, HyAB.
template <MatchMethod Rule> double Score(const RulePoint& a, const RulePoint& b) {
    if constexpr (Rule == mmKeepTrack) {
        const std::int32_t dr = GetR(a.color) - GetR(b.color), dg = GetG(a.color) - GetG(b.color),
                           db = GetB(a.color) - GetB(b.color);
        return static_cast<double>(dr * dr + dg * dg + db * db);
    } else if constexpr (Rule == mmRedmean) {
        return static_cast<double>(RedmeanDistance(a.color, b.color));
    } else if constexpr (Rule == mmOklab) {
        return SquaredDistance(a.lab, b.lab);
    } else if constexpr (Rule == mmCiede2000) {
        return DeltaE00(a.lab, b.lab);
    } else {
        return HyabDistance(a.lab, b.lab);
    }
}

// What the bar modes add up: the square root of the score where the score is a square.
template <MatchMethod Rule> double Distance(const RulePoint& a, const RulePoint& b) {
    if constexpr (Rule == mmKeepTrack || Rule == mmRedmean || Rule == mmOklab)
        return std::sqrt(Score<Rule>(a, b));
    else
        return Score<Rule>(a, b);
}

// A lower bound of the square of Distance: for the squared scores the score itself, which is
// cheap; for ciede2000 and hyab bounds from lightness and chroma alone.
template <MatchMethod Rule> double SquaredFloor(const RulePoint& a, const RulePoint& b) {
    if constexpr (Rule == mmCiede2000) {
        return DeltaE00SquaredFloor(a.lab, a.chroma, b.lab, b.chroma);
    } else if constexpr (Rule == mmHyab) {
        const double dl = a.lab.l - b.lab.l;
        return dl * dl;
    } else {
        return Score<Rule>(a, b);
    }
}

// Whether a lies farther from b than the square root of squared by a bound closer than
// SquaredFloor, still far cheaper than the distance: ciede2000 only, for the others false.
template <MatchMethod Rule>
bool CloseFloorBeyond(const RulePoint& a, const RulePoint& b, double squared) {
    if constexpr (Rule == mmCiede2000)
        return DeltaE00SquaredCloseFloor(a.lab, a.chroma, b.lab, b.chroma) > squared;
    return false;
}

// Whether a surely lies farther from b than the square root of squared, worked out far more
// cheaply than the distance where that is costly.
template <MatchMethod Rule>
bool SurelyBeyond(const RulePoint& a, const RulePoint& b, double squared) {
    return SquaredFloor<Rule>(a, b) > squared || CloseFloorBeyond<Rule>(a, b, squared);
}

} // namespace velloran
