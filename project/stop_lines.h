#pragma once

#include "project/project.h"

#include <optional>
#include <vector>

namespace velloran {

// Where a bar's stops land, as the bar itself places them (core's StopEntries on the lines they
// span, StopSpan), so that what the editor says and what the bar shows agree. Under mirror the
// stops reach only the first half of the bar.

// The line each stop lands on.
std::vector<int> StopLines(const BarDesign& bar);
// The line a stop at the position lands on.
int StopLine(const BarDesign& bar, double position);
// The last line a stop can reach: the bar's last, or its middle under mirror.
int LastStopLine(const BarDesign& bar);
// The shortest position that puts a stop on the line; nullopt for a line no stop reaches.
std::optional<double> PositionOnLine(const BarDesign& bar, int line);
// Where a stop added beside stop index goes: halfway to the next, or from the one before for
// the last.
double PositionBeside(const BarDesign& bar, int index);

} // namespace velloran
