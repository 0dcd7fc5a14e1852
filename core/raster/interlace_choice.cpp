#include "core/raster/interlace_choice.h"

#include "core/matching/least_search.h"
#include "core/raster/bar_modes.h"
#include "core/raster/display_models.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace velloran {

namespace {

// Whether the colours' lumas lie at most flicker apart, in thousandths so that it is exact: in
// floating point a gap of exactly 32 can come out above 32.
bool WithinFlicker(TColor a, TColor b, int flicker) {
    const std::int32_t gap =
        299 * (GetR(a) - GetR(b)) + 587 * (GetG(a) - GetG(b)) + 114 * (GetB(a) - GetB(b));
    return std::abs(gap) <= 1000 * std::clamp(flicker, 0, 255);
}

// Every pair of colours within the flicker limit, as the codes (A <= B) that write it, in the
// order of A and then B, as the colours are in the order of their lowest codes; each line takes
// the first pair that comes closest.
template <MatchMethod Rule>
std::optional<BarCodes> ChooseInterlaceUnder(std::span<const TColor> targets, const BarPalette& d,
                                             int flicker, const StopToken& stop) {
    struct Pair {
        int a, b;
    };
    std::vector<Pair> pairs;
    std::vector<TColor> seen;
    const std::span<const TColor> colors = d.colors();
    for (std::size_t x = 0; x < colors.size(); ++x)
        for (std::size_t y = x; y < colors.size(); ++y)
            if (WithinFlicker(colors[x], colors[y], flicker)) {
                pairs.push_back({d.Code(x), d.Code(y)});
                seen.push_back(LinearMean(std::array{colors[x], colors[y]}));
            }
    const RulePoints candidates = Prepared<Rule>(seen);

    BarCodes chosen;
    for (const TColor t : targets) {
        if (stop.stop_requested())
            return std::nullopt;
        const Pair& p =
            pairs[static_cast<std::size_t>(FirstLeast<Rule>(candidates, Prepare<Rule>(t)).index)];
        chosen.codes.push_back(p.a);
        chosen.codesB.push_back(p.b);
    }
    return chosen;
}

} // namespace

std::optional<BarCodes> ChooseInterlace(std::span<const TColor> targets, const BarPalette& palette,
                                        int flicker, const StopToken& stop) {
    return WithRule(palette.method(), [&](auto rule) {
        return ChooseInterlaceUnder<decltype(rule)::value>(targets, palette, flicker, stop);
    });
}

} // namespace velloran
