#include "project/stop_operations.h"

#include <algorithm>

namespace velloran {

int InsertStop(std::vector<BarStop>& stops, const BarStop& stop) {
    const auto at = std::upper_bound(
        stops.begin(), stops.end(), *stop.position,
        [](double position, const BarStop& other) { return position < *other.position; });
    // Inserted first: stops.begin() taken before the insertion moves the stops would be stale.
    const auto inserted = stops.insert(at, stop);
    return static_cast<int>(inserted - stops.begin());
}

int MoveStop(std::vector<BarStop>& stops, int index, double position) {
    BarStop stop = stops[index];
    stop.position = position;
    stops.erase(stops.begin() + index);
    return InsertStop(stops, stop);
}

bool RemoveStop(std::vector<BarStop>& stops, int index) {
    if (stops.size() <= 2)
        return false;
    stops.erase(stops.begin() + index);
    return true;
}

} // namespace velloran
