#include "project/stop_lines.h"

#include "core/raster/color_stops.h"

namespace velloran {

std::vector<int> StopLines(const BarDesign& bar) {
    std::vector<ColorStop> stops;
    stops.reserve(bar.stops.size());
    for (const BarStop& stop : bar.stops)
        stops.push_back({0, stop.position});
    if (bar.mirror)
        stops = MirroredStops(stops);
    const std::vector<std::int32_t> entries = StopEntries(stops, bar.lines);
    return {entries.begin(), entries.begin() + std::ptrdiff_t(bar.stops.size())};
}

int StopLine(const BarDesign& bar, double position) {
    const ColorStop stop{0, position};
    const std::vector<ColorStop> stops =
        bar.mirror ? MirroredStops(std::span(&stop, 1)) : std::vector<ColorStop>{stop};
    return StopEntries(stops, bar.lines).front();
}

int LastStopLine(const BarDesign& bar) {
    return StopLine(bar, 100);
}

std::optional<double> PositionOnLine(const BarDesign& bar, int line) {
    if (line < 0 || line > LastStopLine(bar))
        return std::nullopt;
    return bar.mirror ? MirroredPositionOnEntry(line, bar.lines) : PositionOnEntry(line, bar.lines);
}

} // namespace velloran
