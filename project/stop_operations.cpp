#include "project/stop_operations.h"

#include "core/raster/color_stops.h"

#include <algorithm>

namespace velloran {

int InsertStop(std::vector<BarStop>& stops, const BarStop& stop) {
    const auto at = std::upper_bound(
        stops.begin(), stops.end(), stop.position.value(),
        [](double position, const BarStop& other) { return position < other.position.value(); });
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

void PlaceStops(std::vector<BarStop>& stops) {
    std::vector<ColorStop> placed;
    placed.reserve(stops.size());
    for (const BarStop& stop : stops)
        placed.push_back({0, stop.position});
    const std::vector<double> positions = StopPositions(placed);
    for (std::size_t i = 0; i < stops.size(); ++i)
        stops[i].position = positions[i];
}

} // namespace velloran
