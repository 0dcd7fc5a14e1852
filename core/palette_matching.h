#pragma once

#include "core/color.h"
#include "core/color_spaces.h"

#include <array>
#include <cstdint>

namespace velloran {

// The window's three rules first, numbered as the items of its method list, then the
// perceptual rules, which always find an entry.
enum MatchMethod : int {
    mmLuminanceOnly = 0,
    mmKeepTrack = 1,
    mmKeepTrack2 = 2,
    mmRedmean = 3,
    mmOklab = 4,
    mmCiede2000 = 5,
    mmHyab = 6
};

// Cost of a mismatch in one channel, weighted by the target's other two
// channels: a wrong channel shows more on a bright colour.
constexpr std::int32_t ChannelPenalty(std::int32_t a, std::int32_t b, std::int32_t w) {
    if (a == b)
        return 0;
    const std::int32_t penalty = 2 * (a - b) * w;
    return penalty < 0 ? -penalty : penalty;
}

// A palette prepared for one rule: converted to the rule's space once, then matched against
// any number of targets.
class PaletteMatcher {
public:
    PaletteMatcher(const TPalette& palette, MatchMethod method);

    // Exactly FindNearest(target, palette, method).
    int Find(TColor target) const;

private:
    int FindCiede2000(TColor target) const;

    MatchMethod method_;
    // Channels side by side, so that the integer rules score all entries in vector lanes.
    std::array<std::int32_t, PaletteSize> red_{}, green_{}, blue_{};
    std::array<TColor, PaletteSize> colors_{};
    std::array<Lab, PaletteSize> lab_{};       // Oklab or CIELAB, as the rule needs
    std::array<double, PaletteSize> chroma_{}; // CIELAB chroma, for ciede2000's bounds
};

// The lowest index whose score beats the method's starting bound and every
// earlier entry, or -1 when none does or the method is unknown.
int FindNearest(TColor target, const TPalette& palette, MatchMethod method);

} // namespace velloran
