#include "core/raster/bar_gradient.h"

#include <cstddef>

namespace velloran {

std::vector<BarEntry> BarGradient(const BarInputs& in) {
    std::vector<BarEntry> bar(static_cast<std::size_t>(in.entries));
    if (bar.empty() || in.stops.empty())
        return bar;
    // One prepared palette for every segment.
    const PaletteMatcher matcher(in.palette, in.method);
    const auto stopEntry = [&](const ColorStop& stop) {
        return BarEntry{stop.color & 0xFFFFFF, matcher.Find(stop.color & 0xFFFFFF)};
    };

    const std::vector<std::int32_t> at = StopEntries(in.stops, in.entries);

    for (std::int32_t e = 0; e < at.front(); ++e)
        bar[e] = stopEntry(in.stops.front());
    for (std::size_t j = 0; j + 1 < in.stops.size(); ++j) {
        if (at[j + 1] == at[j])
            continue; // a hard edge
        RunInputs run;
        run.start = in.stops[j].color;
        run.finish = in.stops[j + 1].color;
        run.steps = at[j + 1] - at[j] + 1;
        run.method = in.method;
        run.palette = in.palette;
        run.space = in.space;
        GradientRunMatching(
            run, [&](TColor stepped) { return matcher.Find(stepped); }, {},
            [&](const RowResult& row, const std::string&) {
                if (row.newStep)
                    bar[at[j] + row.step] = {row.stepped, row.match};
            });
    }
    // The last segment wrote its last entry unless it was a hard edge.
    const bool lastWritten = at.size() > 1 && at[at.size() - 2] != at.back();
    for (std::int32_t e = lastWritten ? at.back() + 1 : at.back(); e < in.entries; ++e)
        bar[e] = stopEntry(in.stops.back());
    return bar;
}

} // namespace velloran
