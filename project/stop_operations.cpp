#include "project/stop_operations.h"

#include "core/raster/color_stops.h"

#include <algorithm>

namespace velloran {

int InsertStop(BarStops& stops, const BarStop& stop) {
    const auto at = std::upper_bound(
        stops.begin(), stops.end(), stop.position.value(),
        [](double position, const BarStop& other) { return position < other.position.value(); });
    const std::size_t index = std::size_t(at - stops.begin());
    stops.Insert(index, stop);
    return static_cast<int>(index);
}

int MoveStop(BarStops& stops, int index, double position) {
    // Rotated into place, so that the stops never fall below two on the way.
    stops[std::size_t(index)].position = position;
    const auto moved = stops.begin() + index;
    const auto before = [](const BarStop& a, const BarStop& b) {
        return a.position.value() < b.position.value();
    };
    // After the stops at its position, as an inserted one goes.
    const auto to = std::upper_bound(stops.begin(), moved, *moved, before);
    if (to != moved) {
        std::rotate(to, moved, moved + 1);
        return static_cast<int>(to - stops.begin());
    }
    const auto past = std::upper_bound(moved + 1, stops.end(), *moved, before);
    std::rotate(moved, moved + 1, past);
    return static_cast<int>(past - stops.begin()) - 1;
}

bool RemoveStop(BarStops& stops, int index) {
    return stops.Remove(std::size_t(index));
}

void PlaceStops(BarStops& stops) {
    std::vector<ColorStop> placed;
    placed.reserve(stops.size());
    for (const BarStop& stop : stops)
        placed.push_back({0, stop.position});
    const std::vector<double> positions = StopPositions(placed);
    for (std::size_t i = 0; i < stops.size(); ++i)
        stops[i].position = positions[i];
}

} // namespace velloran
