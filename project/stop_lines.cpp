#include "project/stop_lines.h"

#include "core/raster/color_stops.h"
#include "project/bar_lines.h"

namespace velloran {

std::vector<int> StopLines(const BarDesign& bar) {
    std::vector<ColorStop> stops;
    stops.reserve(bar.stops.size());
    for (const BarStop& stop : bar.stops)
        stops.push_back({0, stop.position});
    const std::vector<std::int32_t> entries = StopEntries(stops, StopSpan(bar));
    return {entries.begin(), entries.end()};
}

int StopLine(const BarDesign& bar, double position) {
    const ColorStop stop{0, position};
    return StopEntries(std::span(&stop, 1), StopSpan(bar)).front();
}

int LastStopLine(const BarDesign& bar) {
    return StopSpan(bar) - 1;
}

std::optional<double> PositionOnLine(const BarDesign& bar, int line) {
    if (line < 0 || line > LastStopLine(bar))
        return std::nullopt;
    return PositionOnEntry(line, StopSpan(bar));
}

double PositionBeside(const BarDesign& bar, int index) {
    const std::vector<int> lines = StopLines(bar);
    // A bar has two stops or more: the last one has one before it.
    const auto at = std::size_t(index);
    const std::size_t other = at + 1 < lines.size() ? at + 1 : at - 1;
    return PositionOnLine(bar, (lines.at(at) + lines.at(other)) / 2).value();
}

} // namespace velloran
