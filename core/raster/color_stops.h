#pragma once

#include "core/colour/color.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velloran {

// A colour of a bar at a position given in percent of its length, 0-100, or left open. A position
// stands for the shortest decimal that reads back as it (8.6, not the double nearest 8.6), and
// the functions below work on those decimals exactly: a stop on an exact half of an entry lands
// by the rule, not by a rounding error.
struct ColorStop {
    TColor color = 0;
    std::optional<double> position;
};

// Every stop's position, fixed up as CSS colour stops are: an open first is 0, an open last
// is 100, a run of open positions is spread evenly between its known neighbours, and each
// position is raised to at least the largest before it. A position below 0 (or not a number)
// counts as 0, above 100 as 100. Each is the double nearest its exact value.
std::vector<double> StopPositions(std::span<const ColorStop> stops);

// The entry each stop lands on in a bar of entries (1 or more): round(P / 100 (entries - 1)) of
// its exact fixed-up position P, halves to even.
std::vector<std::int32_t> StopEntries(std::span<const ColorStop> stops, std::int32_t entries);

// The stops followed by themselves reversed, the last not repeated: A B C gives A B C B A.
// Given positions, counted as StopPositions counts them, are halved; each mirrored stop lies at
// 100 minus its original's halved one. Both are worked out exactly and given as the nearest
// double, which stands for them exactly when the given position has at most 12 decimals.
std::vector<ColorStop> MirroredStops(std::span<const ColorStop> stops);

// The shortest position that lands on entry of a bar of entries (1-401), for a stop placed on a
// line: whole percents where one lands there, else tenths, the nearest to the entry's own place
// (line 26 of 40 is 67, line 107 of 401 is 26.7).
double PositionOnEntry(std::int32_t entry, std::int32_t entries);

} // namespace velloran
