#include "core/matching/palette_matching.h"

#include "core/colour/color_difference.h"
#include "core/matching/least_search.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace velloran {

namespace {

// Channels 0-255, and every RGB score, are exact in a float.
float AsFloat(std::int32_t channel) {
    return static_cast<float>(channel);
}

constexpr std::int32_t NoBound = std::numeric_limits<std::int32_t>::max() / PaletteSize;

// Score and index share one key, so the smallest key is the first entry of the lowest score
// and the loop is a plain minimum that the compiler vectorises. Two running minimums, one per
// half of the palette, halve the chain of steps that wait for each other.
template <typename Score> int FirstBelow(std::int32_t bound, Score score) {
    constexpr int half = PaletteSize / 2;
    const auto key = [&](int j) {
        return static_cast<std::int32_t>(score(j)) * PaletteSize + j;
    };
    std::int32_t low = std::numeric_limits<std::int32_t>::max(), high = low;
    for (int j = 0; j < half; ++j) {
        low = std::min(low, key(j));
        high = std::min(high, key(j + half));
    }
    const std::int32_t best = std::min(low, high);
    return best / PaletteSize < bound ? best % PaletteSize : -1;
}

// Strictly less: ties keep the lower index.
template <typename Score> int FirstMinimum(Score score) {
    int found = 0;
    double best = score(0);
    for (int j = 1; j < PaletteSize; ++j) {
        const double s = score(j);
        if (s < best) {
            best = s;
            found = j;
        }
    }
    return found;
}

} // namespace

PaletteMatcher::PaletteMatcher(const TPalette& palette, MatchMethod method) : method_(method) {
    for (int j = 0; j < PaletteSize; ++j) {
        red_[j] = AsFloat(GetR(palette[j]));
        green_[j] = AsFloat(GetG(palette[j]));
        blue_[j] = AsFloat(GetB(palette[j]));
        colors_[j] = palette[j];
    }
    if (method == mmOklab || method == mmCiede2000 || method == mmHyab)
        WithRule(method, [&](auto rule) { points_ = Prepared<decltype(rule)::value>(palette); });
}

int PaletteMatcher::FindKeepTrack(TColor target) const {
    const float r = AsFloat(GetR(target)), g = AsFloat(GetG(target)), b = AsFloat(GetB(target));
    return FirstBelow(200000, [&](int j) {
        const float dr = red_[j] - r, dg = green_[j] - g, db = blue_[j] - b;
        return dr * dr + dg * dg + db * db;
    });
}

int PaletteMatcher::Find(TColor target) const {
    const float r = AsFloat(GetR(target)), g = AsFloat(GetG(target)), b = AsFloat(GetB(target));
    switch (method_) {
    case mmLuminanceOnly:
        return FirstBelow(1000, [&](int j) {
            return std::abs((red_[j] - r) + (green_[j] - g) + (blue_[j] - b));
        });
    case mmKeepTrack:
        return FindKeepTrack(target);
    case mmKeepTrack2:
        return FirstBelow(200000, [&](int j) {
            return ChannelPenalty(red_[j], r, g + b) + ChannelPenalty(green_[j], g, r + b) +
                   ChannelPenalty(blue_[j], b, g + r);
        });
    case mmRedmean:
        return FirstBelow(NoBound, [&](int j) { return RedmeanDistance(colors_[j], target); });
    case mmOklab: {
        const RulePoint t = Prepare<mmOklab>(target);
        return FirstMinimum([&](int j) { return Score<mmOklab>(points_[j], t); });
    }
    case mmCiede2000:
        // dE00 is costly: the search starts from the nearest entry in RGB, which is seldom far
        // off, so that the bounds spare most entries.
        return FirstLeast<mmCiede2000>(points_, Prepare<mmCiede2000>(target), {},
                                       FindKeepTrack(target))
            .index;
    case mmHyab: {
        const RulePoint t = Prepare<mmHyab>(target);
        return FirstMinimum([&](int j) { return Score<mmHyab>(points_[j], t); });
    }
    }
    return -1;
}

int FindNearest(TColor target, const TPalette& palette, MatchMethod method) {
    if (method < mmLuminanceOnly || method > mmHyab)
        return -1;
    return PaletteMatcher(palette, method).Find(target);
}

} // namespace velloran
