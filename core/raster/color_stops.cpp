#include "core/raster/color_stops.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace velloran {

namespace {

// Below 0 or not a number is 0, above 100 is 100.
double Clamped(double position) {
    return position > 0 ? std::min(position, 100.0) : 0;
}

} // namespace

std::vector<double> StopPositions(std::span<const ColorStop> stops) {
    const std::size_t n = stops.size();
    std::vector<double> positions(n);
    std::vector<bool> given(n);
    double largest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::optional<double> p = stops[i].position;
        if (!p && i == 0)
            p = 0;
        else if (!p && i + 1 == n)
            p = 100;
        if (p) {
            p = Clamped(*p);
            // Raised before the open ones are spread, so that they lie between raised neighbours.
            largest = std::max(largest, *p);
            positions[i] = largest;
            given[i] = true;
        }
    }
    for (std::size_t i = 1; i < n; ++i) {
        if (given[i])
            continue;
        std::size_t next = i;
        while (!given[next])
            ++next;
        const double from = positions[i - 1], to = positions[next];
        const auto gaps = static_cast<double>(next - i + 1);
        for (std::size_t j = i; j < next; ++j)
            positions[j] = from + (to - from) * static_cast<double>(j - i + 1) / gaps;
        i = next;
    }
    return positions;
}

std::vector<std::int32_t> StopEntries(std::span<const ColorStop> stops, std::int32_t entries) {
    std::vector<std::int32_t> at;
    const double last = entries - 1;
    // nearbyint in the default rounding mode: halves to even.
    for (const double p : StopPositions(stops))
        at.push_back(static_cast<std::int32_t>(std::nearbyint(p / 100 * last)));
    return at;
}

std::vector<ColorStop> MirroredStops(std::span<const ColorStop> stops) {
    std::vector<ColorStop> mirrored;
    if (stops.empty())
        return mirrored;
    for (const ColorStop& stop : stops)
        mirrored.push_back({stop.color, stop.position ? std::optional(Clamped(*stop.position) / 2)
                                                      : std::nullopt});
    for (std::size_t i = stops.size() - 1; i-- > 0;) {
        const ColorStop half = mirrored[i]; // a copy: the vector grows
        mirrored.push_back(
            {half.color, half.position ? std::optional(100 - *half.position) : std::nullopt});
    }
    return mirrored;
}

} // namespace velloran
