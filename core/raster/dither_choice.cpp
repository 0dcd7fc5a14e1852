#include "core/raster/dither_choice.h"

#include "core/matching/least_search.h"
#include "core/raster/bar_modes.h"
#include "core/raster/display_models.h"

#include <algorithm>
#include <cstddef>

namespace velloran {

namespace {

// From each line's nearest colour, every line in turn takes the colour that most lowers the
// distance of the blurred lines it touches, until no line changes or for DitherPasses passes.
template <MatchMethod Rule>
std::optional<std::vector<int>> ChooseDitherUnder(std::span<const TColor> targets,
                                                  const BarPalette& d, const StopToken& stop) {
    const std::size_t n = targets.size();
    const RulePoints goal = Prepared<Rule>(SeenBlur(targets));
    const std::span<const TColor> colors = d.colors();
    std::vector<TColor> lines;
    for (const TColor t : targets)
        lines.push_back(
            colors[static_cast<std::size_t>(FirstLeast<Rule>(d.points(), Prepare<Rule>(t)).index)]);

    const auto lineCost = [&](std::size_t j) {
        const std::size_t from = j > 0 ? j - 1 : 0, to = std::min(j + 2, n);
        return Distance<Rule>(Prepare<Rule>(LinearMean(std::span(lines).subspan(from, to - from))),
                              goal[j]);
    };
    const auto touched = [&](std::size_t i) {
        double sum = 0;
        for (std::size_t j = i > 0 ? i - 1 : 0; j < std::min(i + 2, n); ++j)
            sum += lineCost(j);
        return sum;
    };
    bool changed = true;
    for (int pass = 0; changed && pass < DitherPasses; ++pass) {
        changed = false;
        for (std::size_t i = 0; i < n; ++i) {
            if (stop.stop_requested())
                return std::nullopt;
            const TColor kept = lines[i];
            TColor best = kept;
            double bestCost = touched(i);
            for (const TColor c : colors) {
                lines[i] = c;
                const double cost = touched(i);
                if (cost < bestCost) {
                    bestCost = cost;
                    best = c;
                }
            }
            lines[i] = best;
            changed = changed || best != kept;
        }
    }
    std::vector<int> codes;
    codes.reserve(lines.size());
    for (const TColor c : lines)
        codes.push_back(d.Code(
            static_cast<std::size_t>(std::find(colors.begin(), colors.end(), c) - colors.begin())));
    return codes;
}

} // namespace

std::optional<std::vector<int>> ChooseDither(std::span<const TColor> targets,
                                             const BarPalette& palette, const StopToken& stop) {
    return WithRule(palette.method(), [&](auto rule) {
        return ChooseDitherUnder<decltype(rule)::value>(targets, palette, stop);
    });
}

} // namespace velloran
