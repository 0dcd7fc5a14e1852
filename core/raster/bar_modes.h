#pragma once

#include "core/colour/color.h"
#include "core/matching/match_method.h"
#include "core/raster/bar_palette.h"
#include "core/raster/display_models.h"
#include "core/stop_token.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace velloran {

// How a bar's codes are chosen: each line's nearest code, or the codes whose picture under a
// display model comes closest to the targets seen plainly (dither: both seen under Blur).
enum class BarMode { Nearest, Pal, Interlace, Dither };

struct BarModeOptions {
    BarMode mode = BarMode::Nearest;
    MatchMethod method = mmKeepTrack;
    std::optional<TColor> above; // Pal only: the colour above the bar
    // Interlace only: the largest luma step between the frames, compared exactly (as
    // |299 dR + 587 dG + 114 dB| <= 1000 flicker); below 0 counts as 0.
    int flicker = 32;
};

// Whether the modes other than Nearest can use the rule: keep-track, redmean, oklab, ciede2000
// and hyab can.
bool RuleWorksInModes(MatchMethod method);

// The distance the modes minimise: the square root of the rule's matching score for
// keep-track, redmean and oklab, the score itself for ciede2000 and hyab; any other rule is
// taken as keep-track.
double RuleDistance(MatchMethod method, TColor a, TColor b);

// What Pal and Dither minimise: the sum of RuleDistance(seen[i], targets[i]) over the lines.
// seen and targets of two lengths are refused with Error.
double BarCost(MatchMethod method, std::span<const TColor> seen, std::span<const TColor> targets);

// Pal's costs are sums of distances, and sums equal in real numbers may differ in their last
// bits by the order they are added in: a cost ties with the least when it exceeds it by at most
// PalTieTolerance x (1 + the least). From line 0 on, each line takes the lowest code whose cost,
// with the least cost of the lines after it, ties with the least cost from that line on: the
// optimal sequence smallest code by code, whatever the order of its sums.
inline constexpr double PalTieTolerance = 1e-9;

// The most lines ChooseBarCodes takes, a dozen screens: pal keeps a byte a line and colour (at
// most half a megabyte), and every mode's time grows with the lines.
inline constexpr std::size_t MaxBarLines = 4096;

// The most passes over the lines Dither makes: a handful reach a local optimum on real bars,
// but inputs exist where changes creep back a line a pass.
inline constexpr int DitherPasses = 32;

struct BarCodes {
    std::vector<int> codes;  // frame A under Interlace; -1 where Nearest found no entry
    std::vector<int> codesB; // frame B, Interlace only
};

// nearest holds each target's code in Nearest mode (BarGradient's matches), which that mode
// returns unchanged. Pal and Interlace are exact optima: Pal over every code sequence, Interlace
// line by line within the flicker limit (below 0 counts as 0). Dither is a local optimum: no
// single line's change brings the blurred bar closer, unless it stops after DitherPasses
// passes. Ties as documented in the README.
// palette must be prepared for options.method (else Error) but in Nearest mode, which uses
// neither; a rule RuleWorksInModes refuses is taken as keep-track: the caller refuses it first.
// More than MaxBarLines targets are refused with Error. A caller on another thread may abandon
// the choice through stop: the call then returns nullopt (and only then) as soon as it sees the
// request, at the latest after a line's work; same inputs otherwise give the same codes always.
std::optional<BarCodes> ChooseBarCodes(std::span<const TColor> targets,
                                       std::span<const int> nearest, const BarPalette& palette,
                                       const BarModeOptions& options, const StopToken& stop = {});

// The mode's model of the screen: Plain for Nearest, Pal, Interlace, Blur for Dither. Lines
// without a code are nullopt and are left out of the lines around them. Interlace frames of two
// lengths are refused with Error.
DisplayModel ModeModel(BarMode mode);
std::vector<std::optional<TColor>> SeenColors(const BarCodes& codes, const TPalette& palette,
                                              const BarModeOptions& options);

} // namespace velloran
