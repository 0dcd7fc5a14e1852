#include "project/stop_operations.h"

#include "core/raster/color_stops.h"
#include "project/stop_lines.h"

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

int DuplicateStop(BarDesign& bar, int index) {
    return InsertStop(bar.stops, {bar.stops[std::size_t(index)].color, PositionBeside(bar, index)});
}

namespace {

// Stops put on lines, by position: each line's shortest.
void PutOnLines(BarDesign& bar, const std::vector<int>& lines) {
    for (std::size_t i = 0; i < bar.stops.size(); ++i)
        bar.stops[i].position = PositionOnLine(bar, lines[i]);
}

} // namespace

void ReverseStops(BarDesign& bar) {
    std::vector<int> lines = StopLines(bar);
    std::reverse(bar.stops.begin(), bar.stops.end());
    std::reverse(lines.begin(), lines.end());
    for (int& line : lines)
        line = LastStopLine(bar) - line;
    PutOnLines(bar, lines);
}

void DistributeStops(BarDesign& bar) {
    const int last = LastStopLine(bar);
    const int gaps = int(bar.stops.size()) - 1;
    std::vector<int> lines;
    for (int i = 0; i <= gaps; ++i)
        lines.push_back((2 * i * last + gaps) / (2 * gaps)); // rounded, halves up
    PutOnLines(bar, lines);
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
