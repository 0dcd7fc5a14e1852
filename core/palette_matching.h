#pragma once

#include "core/color.h"

#include <cstdint>

namespace velloran {

// Numbered as the items of the window's method list.
enum MatchMethod : int { mmLuminanceOnly = 0, mmKeepTrack = 1, mmKeepTrack2 = 2 };

// Cost of a mismatch in one channel, weighted by the target's other two
// channels: a wrong channel shows more on a bright colour.
constexpr std::int32_t ChannelPenalty(std::int32_t a, std::int32_t b, std::int32_t w) {
    if (a == b)
        return 0;
    const std::int32_t penalty = 2 * (a - b) * w;
    return penalty < 0 ? -penalty : penalty;
}

// The lowest index whose score beats the method's starting bound and every
// earlier entry, or -1 when none does or the method is unknown.
int FindNearest(TColor target, const TPalette& palette, MatchMethod method);

} // namespace velloran
