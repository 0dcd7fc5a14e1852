#pragma once

#include "core/colour/color.h"

#include <optional>
#include <span>
#include <vector>

namespace velloran {

// A colour of a bar at a position given in percent of its length, 0-100, or left open.
struct ColorStop {
    TColor color = 0;
    std::optional<double> position;
};

// Every stop's position, fixed up as CSS colour stops are: an open first is 0, an open last
// is 100, a run of open positions is spread evenly between its known neighbours, and each
// position is raised to at least the largest before it.
std::vector<double> StopPositions(std::span<const ColorStop> stops);

// The stops followed by themselves reversed, the last not repeated: A B C gives A B C B A.
// Given positions are halved; each mirrored stop lies at 100 minus its original's halved one.
std::vector<ColorStop> MirroredStops(std::span<const ColorStop> stops);

} // namespace velloran
