#pragma once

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

} // namespace velloran
