#pragma once

#include "core/colour/color.h"
#include "core/colour/color_spaces.h"
#include "core/matching/match_method.h"
#include "core/matching/rule_metric.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace velloran {

// Cost of a mismatch in one channel, weighted by the target's other two channels: a wrong
// channel shows more on a bright colour. Equal channels cost 0 through the product itself. Also
// on floats, which hold every score exactly and which the compiler multiplies in vector lanes;
// without a branch, so that it may.
template <typename Number> Number ChannelPenalty(Number a, Number b, Number w) {
    return std::abs(2 * (a - b) * w);
}

// A palette prepared for one rule: converted to the rule's space once, then matched against
// any number of targets.
class PaletteMatcher {
public:
    PaletteMatcher(const TPalette& palette, MatchMethod method);

    // Exactly FindNearest(target, palette, method).
    int Find(TColor target) const;

private:
    int FindKeepTrack(TColor target) const;

    MatchMethod method_;
    // Channels side by side, so that the RGB rules score all entries in vector lanes. Floats
    // hold these rules' scores exactly (below 2^24) and multiply faster than 32-bit integers.
    std::array<float, PaletteSize> red_{}, green_{}, blue_{};
    std::array<TColor, PaletteSize> colors_{};
    RulePoints points_; // for the rules in Oklab or CIELAB
};

// The lowest index whose score beats the method's starting bound and every
// earlier entry, or -1 when none does or the method is unknown.
int FindNearest(TColor target, const TPalette& palette, MatchMethod method);

} // namespace velloran
