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
// Each stop where the bar places it: one given before a stop ahead of it stands where that one
// does, so that the stops are in order (a file may list them in any).
void PlaceStops(BarStops& stops);

} // namespace velloran
