#pragma once

#include "core/colour/color.h"
#include "core/gradient/gradient_run.h"
#include "core/matching/palette_matching.h"
#include "core/stop_token.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velloran {

// The most colours a fade table fades: every code twice. More is no table a program needs, and
// each colour costs a row of steps everywhere the table goes (a 1 MiB list of ranges would be
// gigabytes of table).
inline constexpr std::size_t MaxFadeCodes = 256;

struct FadeInputs {
    TPalette palette{};
    TColor target = 0;
    std::int32_t steps = 8;
    MatchMethod method = mmKeepTrack;
    Interpolation space = Interpolation::Exact;
    std::vector<int> codes; // palette codes 0..127 to fade
    // Each row matched only among the codes of its colour's hue and black: the fade that only
    // lowers or raises the luminance.
    bool keepHue = false;
};

// The run behind one colour's row of the table: from palette[code] to the target.
RunInputs FadeRun(const FadeInputs& inputs, int code);

// result[i] holds the `steps` steps (matches of -1 possible under keep-track-2) of the gradient
// from palette[codes[i]] to target: exactly the step entries GradientRun gives for that start,
// finish, steps, method and space with the window's 400-row heights, over the palette's codes
// that keepHue leaves.
// Throws Error as GradientRun does for those inputs, and for more than MaxFadeCodes codes.
// Stops between rows, the table unfinished, once stop is requested.
std::vector<std::vector<GradientStep>> FadeTable(const FadeInputs& inputs,
                                                 const StopToken& stop = {});

// A code's hue: the low four bits, 0 being black at every luminance.
constexpr int Hue(int code) {
    return code & 0x0F;
}

} // namespace velloran
