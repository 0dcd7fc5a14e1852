#pragma once

#include "project/project.h"

#include <vector>

namespace velloran {

// What a designer does to a bar's stops, every stop having its position. The stops stay in
// order of position; a stop put at a taken position goes after the stops there.

// Returns the new stop's index.
int InsertStop(BarStops& stops, const BarStop& stop);
// Returns the stop's index at its new position.
int MoveStop(BarStops& stops, int index, double position);
// A bar keeps two stops: false, and nothing removed, when only two are left.
bool RemoveStop(BarStops& stops, int index);
// A copy of stop index beside it (PositionBeside); returns the copy's index.
int DuplicateStop(BarDesign& bar, int index);
// The bar upside down: each stop on the line as far from the end as it was from the start, the
// last first, so that the bar shows its lines in reverse.
void ReverseStops(BarDesign& bar);
// The stops in their order on lines spaced evenly from the first line to the last a stop reaches.
void DistributeStops(BarDesign& bar);
// Each stop where the bar places it: one given before a stop ahead of it stands where that one
// does, so that the stops are in order (a file may list them in any).
void PlaceStops(BarStops& stops);

} // namespace velloran
