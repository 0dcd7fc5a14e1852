#pragma once

#include "core/colour/color.h"
#include "core/colour/color_spaces.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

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
    int FindCiede2000(TColor target) const;

    MatchMethod method_;
    // Channels side by side, so that the RGB rules score all entries in vector lanes. Floats
    // hold these rules' scores exactly (below 2^24) and multiply faster than 32-bit integers.
    std::array<float, PaletteSize> red_{}, green_{}, blue_{};
    std::array<TColor, PaletteSize> colors_{};
    std::array<Lab, PaletteSize> lab_{};       // Oklab or CIELAB, as the rule needs
    std::array<double, PaletteSize> chroma_{}; // CIELAB chroma, for ciede2000's bounds
};

// The lowest index whose score beats the method's starting bound and every
// earlier entry, or -1 when none does or the method is unknown.
int FindNearest(TColor target, const TPalette& palette, MatchMethod method);

} // namespace velloran
