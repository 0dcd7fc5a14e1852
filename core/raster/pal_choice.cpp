#include "core/raster/pal_choice.h"

#include "core/matching/least_search.h"
#include "core/raster/display_models.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace velloran {

namespace {

// A lower bound of Distance to any colour within [low, high] on each axis. dE00 is at least
// |dL| / SL, as the rest of its square is a sum of two squares and a cross term at most twice
// their product; SL is at most 1.75 on lightness 0-100.
template <MatchMethod Rule> double BoxFloor(const Lab& low, const Lab& high, const Lab& target) {
    const auto gap = [](double from, double to, double v) {
        return std::max({0.0, from - v, v - to});
    };
    const double dl = gap(low.l, high.l, target.l), da = gap(low.a, high.a, target.a),
                 db = gap(low.b, high.b, target.b);
    if constexpr (Rule == mmCiede2000)
        return dl / 1.75;
    else if constexpr (Rule == mmOklab)
        return std::sqrt(dl * dl + da * da + db * db);
    else if constexpr (Rule == mmHyab)
        return dl + std::sqrt(da * da + db * db);
    else
        return 0;
}

// A candidate as FirstLeastRanked tries it: what its cost adds to its distance, and a bound at
// most its cost.
struct Ranked {
    double bound = 0;
    double extra = 0;
    int index = 0;
};

// FirstLeast for candidates ranked by their bounds, from a good guess: from the first whose bound
// exceeds the least found, none is tried. Candidate c is points[c * stride + offset].
template <MatchMethod Rule>
Least FirstLeastRanked(const RulePoints& points, std::size_t stride, std::size_t offset,
                       const RulePoint& target, std::span<const Ranked> ranked,
                       const Ranked& guess) {
    const auto candidate = [&](int c) {
        return points[static_cast<std::size_t>(c) * stride + offset];
    };
    Least best{Distance<Rule>(candidate(guess.index), target) + guess.extra, guess.index};
    for (const Ranked& r : ranked) {
        if (r.bound > best.cost + BoundMargin)
            break;
        const double limit = best.cost - r.extra + BoundMargin;
        if (r.index == guess.index || limit < 0 ||
            SurelyBeyond<Rule>(candidate(r.index), target, limit * limit))
            continue;
        const double cost = Distance<Rule>(candidate(r.index), target) + r.extra;
        if (cost < best.cost || (cost == best.cost && r.index < best.index))
            best = {cost, r.index};
    }
    return best;
}

// Backwards, rest[i][p] is the least cost of lines i.. when line i - 1 shows colour p; then
// forwards, each line takes the first colour that keeps to the least cost.
template <MatchMethod Rule>
std::vector<int> ChoosePalUnder(std::span<const TColor> targets, const BarPalette& pal,
                                std::optional<TColor> above) {
    const std::size_t n = targets.size(), s = pal.size();
    std::vector<TColor> first;
    for (const TColor own : pal.colors())
        first.push_back(SeenPalLine(own, above.value_or(own)));
    const RulePoints seenFirst = Prepared<Rule>(first);
    const RulePoints target = Prepared<Rule>(targets);

    // Per line, each colour's cost is at least its bound whatever the line before: colours are
    // tried from the lowest bound, and only while that can still win.
    std::vector<std::vector<double>> rest(n + 1, std::vector<double>(s, 0.0));
    // next[i][p]: the colour line i takes after colour p.
    std::vector<std::vector<int>> next(n, std::vector<int>(s));
    std::vector<Ranked> ranked(s);
    for (std::size_t i = n - 1; i > 0; --i) {
        for (std::size_t c = 0; c < s; ++c) {
            const double extra = rest[i + 1][c];
            ranked[c] = {extra + BoxFloor<Rule>(pal.PalLow(c), pal.PalHigh(c), target[i].lab),
                         extra, static_cast<int>(c)};
        }
        std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
            return std::pair(a.bound, a.index) < std::pair(b.bound, b.index);
        });
        // The colour best after one colour is a good guess for the next.
        Ranked guess = ranked[0];
        for (std::size_t p = 0; p < s; ++p) {
            const Least best =
                FirstLeastRanked<Rule>(pal.palPairs(), s, p, target[i], ranked, guess);
            rest[i][p] = best.cost;
            next[i][p] = best.index;
            guess = {0, rest[i + 1][static_cast<std::size_t>(best.index)], best.index};
        }
    }

    std::vector<int> chosen(n);
    chosen[0] = FirstLeast<Rule>(seenFirst, target[0], rest[1]).index;
    for (std::size_t i = 1; i < n; ++i)
        chosen[i] = next[i][static_cast<std::size_t>(chosen[i - 1])];
    for (int& c : chosen)
        c = pal.Code(static_cast<std::size_t>(c));
    return chosen;
}

} // namespace

std::vector<int> ChoosePal(std::span<const TColor> targets, const BarPalette& palette,
                           std::optional<TColor> above) {
    return WithRule(palette.method(), [&](auto rule) {
        return ChoosePalUnder<decltype(rule)::value>(targets, palette, above);
    });
}

} // namespace velloran
