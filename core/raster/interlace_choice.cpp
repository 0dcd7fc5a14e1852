#include "core/raster/interlace_choice.h"

#include "core/matching/least_search.h"
#include "core/raster/bar_modes.h"
#include "core/raster/display_models.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace velloran {

namespace {

// Every pair of colours within the flicker limit, as the codes (A <= B) that write it, in the
// order of A and then B, as the colours are in the order of their lowest codes; each line takes
// the first pair that comes closest.
template <MatchMethod Rule>
BarCodes ChooseInterlaceUnder(std::span<const TColor> targets, const BarPalette& d, int flicker) {
    struct Pair {
        int a, b;
    };
    std::vector<Pair> pairs;
    std::vector<TColor> seen;
    const std::span<const TColor> colors = d.colors();
    for (std::size_t x = 0; x < colors.size(); ++x)
        for (std::size_t y = x; y < colors.size(); ++y)
            if (std::abs(Luma(colors[x]) - Luma(colors[y])) <= std::max(flicker, 0)) {
                pairs.push_back({d.Code(x), d.Code(y)});
                seen.push_back(LinearMean(std::array{colors[x], colors[y]}));
            }
    const RulePoints candidates = Prepared<Rule>(seen);

    BarCodes chosen;
    for (const TColor t : targets) {
        const Pair& p =
            pairs[static_cast<std::size_t>(FirstLeast<Rule>(candidates, Prepare<Rule>(t)).index)];
        chosen.codes.push_back(p.a);
        chosen.codesB.push_back(p.b);
    }
    return chosen;
}

} // namespace

BarCodes ChooseInterlace(std::span<const TColor> targets, const BarPalette& palette, int flicker) {
    return WithRule(palette.method(), [&](auto rule) {
        return ChooseInterlaceUnder<decltype(rule)::value>(targets, palette, flicker);
    });
}

} // namespace velloran
