#pragma once

#include "core/gradient/gradient_run.h"
#include "core/raster/color_stops.h"

#include <cstdint>
#include <vector>

namespace velloran {

struct BarInputs {
    std::vector<ColorStop> stops; // two or more
    std::int32_t entries = 16;    // one a raster line, 1-401
    MatchMethod method = mmKeepTrack;
    Interpolation space = Interpolation::Exact;
    TPalette palette{};
};

struct BarEntry {
    TColor target = 0; // the stepped colour of its segment's run
    int match = -1;    // that run's palette match; -1 where the rule found none

    friend bool operator==(const BarEntry&, const BarEntry&) = default;
};

// One entry a line. Stop j lands on entry round-half-even(P_j / 100 (N - 1)), StopEntries; each
// segment is
// GradientRun from its stop to the next with as many steps as entries it spans, ends included,
// and writes all but its last entry (the last segment writes that too). Entries before the first
// stop and after the last take that stop's colour, matched under the rule; so does the last
// stop's entry when the last segment is a hard edge. Two stops give GradientRun's steps.
std::vector<BarEntry> BarGradient(const BarInputs& inputs);

} // namespace velloran
