#include "core/raster/bar_modes.h"

#include "core/colour/color_difference.h"
#include "core/colour/color_spaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <utility>

namespace velloran {

namespace {

// A colour made ready once for the rule's distance, then compared with many.
struct Point {
    TColor color = 0;
    Lab lab;
    double chroma = 0; // CIELAB chroma, for ciede2000's lower bounds
};

template <MatchMethod Rule> using RuleTag = std::integral_constant<MatchMethod, Rule>;

// Calls work with the rule as a compile-time tag, so that each rule's loops are its own.
template <typename Work> auto WithRule(MatchMethod method, Work work) {
    switch (method) {
    case mmRedmean:
        return work(RuleTag<mmRedmean>{});
    case mmOklab:
        return work(RuleTag<mmOklab>{});
    case mmCiede2000:
        return work(RuleTag<mmCiede2000>{});
    case mmHyab:
        return work(RuleTag<mmHyab>{});
    default:
        return work(RuleTag<mmKeepTrack>{});
    }
}

template <MatchMethod Rule> Point Prepare(TColor color) {
    Point p{color & 0xFFFFFF, {}, 0};
    if constexpr (Rule == mmOklab)
        p.lab = OklabFromColor(color);
    if constexpr (Rule == mmCiede2000 || Rule == mmHyab)
        p.lab = CieLabFromColor(color);
    if constexpr (Rule == mmCiede2000)
        p.chroma = std::hypot(p.lab.a, p.lab.b);
    return p;
}

template <MatchMethod Rule> double Distance(const Point& seen, const Point& target) {
    if constexpr (Rule == mmKeepTrack) {
        const std::int32_t dr = GetR(seen.color) - GetR(target.color),
                           dg = GetG(seen.color) - GetG(target.color),
                           db = GetB(seen.color) - GetB(target.color);
        return std::sqrt(static_cast<double>(dr * dr + dg * dg + db * db));
    } else if constexpr (Rule == mmRedmean) {
        return std::sqrt(static_cast<double>(RedmeanDistance(seen.color, target.color)));
    } else if constexpr (Rule == mmOklab) {
        return std::sqrt(SquaredDistance(seen.lab, target.lab));
    } else if constexpr (Rule == mmCiede2000) {
        return DeltaE00(seen.lab, target.lab);
    } else {
        return HyabDistance(seen.lab, target.lab);
    }
}

// A lower bound of the square of Distance: for the RGB rules and oklab the square itself,
// which is cheap; for ciede2000 and hyab bounds from lightness and chroma alone.
template <MatchMethod Rule> double SquaredFloor(const Point& seen, const Point& target) {
    if constexpr (Rule == mmKeepTrack) {
        const std::int32_t dr = GetR(seen.color) - GetR(target.color),
                           dg = GetG(seen.color) - GetG(target.color),
                           db = GetB(seen.color) - GetB(target.color);
        return static_cast<double>(dr * dr + dg * dg + db * db);
    } else if constexpr (Rule == mmRedmean) {
        return static_cast<double>(RedmeanDistance(seen.color, target.color));
    } else if constexpr (Rule == mmOklab) {
        return SquaredDistance(seen.lab, target.lab);
    } else if constexpr (Rule == mmCiede2000) {
        return DeltaE00SquaredFloor(seen.lab, seen.chroma, target.lab, target.chroma);
    } else {
        const double dl = seen.lab.l - target.lab.l;
        return dl * dl;
    }
}

// Whether seen surely lies farther from target than the square root of squared, worked out far
// more cheaply than the distance where that is costly.
template <MatchMethod Rule>
bool SurelyBeyond(const Point& seen, const Point& target, double squared) {
    if (SquaredFloor<Rule>(seen, target) > squared)
        return true;
    if constexpr (Rule == mmCiede2000)
        return DeltaE00SquaredCloseFloor(seen.lab, seen.chroma, target.lab, target.chroma) >
               squared;
    return false;
}

// A lower bound of Distance from a gap in lightness alone. dE00 is at least |dL| / SL, as the
// rest of its square is a sum of two squares and a cross term at most twice their product;
// SL is at most 1.75 on lightness 0-100.
template <MatchMethod Rule> double LightnessFloor(double gap) {
    if constexpr (Rule == mmCiede2000)
        return gap / 1.75;
    else if constexpr (Rule == mmOklab || Rule == mmHyab)
        return gap;
    else
        return 0;
}

struct Least {
    double cost = 0;
    int index = -1;
};

// The least of Distance(candidate c, target) + extra[c] (0 when extra is empty), and the first
// candidate reaching it. Candidates are tried in the given order (all in turn if none), and
// from the first whose bound exceeds the least found, none is: bound[c] is at most c's cost.
// Starting from a good guess, candidates that surely cost more are not worked out.
template <MatchMethod Rule>
Least FirstLeast(std::span<const Point> candidates, const Point& target,
                 std::span<const double> extra, std::size_t guess = 0,
                 std::span<const int> order = {}, std::span<const double> bound = {}) {
    const auto plus = [&](std::size_t c) {
        return extra.empty() ? 0.0 : extra[c];
    };
    Least best{Distance<Rule>(candidates[guess], target) + plus(guess), static_cast<int>(guess)};
    const std::size_t count = order.empty() ? candidates.size() : order.size();
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t c = order.empty() ? k : static_cast<std::size_t>(order[k]);
        // The margin covers rounding in the bounds and in the sums of distances.
        const double limit = best.cost - plus(c) + 1e-6;
        if (!bound.empty() && bound[c] > best.cost + 1e-6)
            break;
        if (c == guess || limit < 0 || SurelyBeyond<Rule>(candidates[c], target, limit * limit))
            continue;
        const double cost = Distance<Rule>(candidates[c], target) + plus(c);
        if (cost < best.cost || (cost == best.cost && static_cast<int>(c) < best.index))
            best = {cost, static_cast<int>(c)};
    }
    return best;
}

// The palette's distinct colours in the order of their lowest codes, so that the first of equal
// choices is the lowest code.
struct Distinct {
    std::vector<TColor> colors;
    std::vector<int> code; // the lowest code of each
};

Distinct DistinctColors(const TPalette& palette) {
    Distinct d;
    for (int code = 0; code < PaletteSize; ++code) {
        const TColor color = palette[code] & 0xFFFFFF;
        if (std::find(d.colors.begin(), d.colors.end(), color) == d.colors.end()) {
            d.colors.push_back(color);
            d.code.push_back(code);
        }
    }
    return d;
}

template <MatchMethod Rule> std::vector<Point> Prepared(std::span<const TColor> colors) {
    std::vector<Point> points;
    points.reserve(colors.size());
    for (const TColor c : colors)
        points.push_back(Prepare<Rule>(c));
    return points;
}

// What a line shows under pal for each (previous, own) pair of a palette's colours, prepared for
// the rule, and each own colour's darkest and lightest over every previous one.
struct PalPairs {
    std::vector<TColor> colors;
    std::vector<Point> seen; // previous * s + own
    std::vector<double> darkest, lightest;
};

// The pairs depend on the palette alone, and a designer changes the bar far more often than the
// palette: the last palette's pairs are kept (per thread), which spares most of an edit's time.
template <MatchMethod Rule> const PalPairs& PalPairsOf(const Distinct& d) {
    thread_local PalPairs kept;
    if (kept.colors == d.colors && !kept.seen.empty())
        return kept;
    const std::size_t s = d.colors.size();
    std::vector<TColor> pairs;
    pairs.reserve(s * s);
    for (const TColor previous : d.colors)
        for (const TColor own : d.colors)
            pairs.push_back(SeenPalLine(own, previous));
    kept.colors = d.colors;
    kept.seen = Prepared<Rule>(pairs);
    kept.darkest.assign(s, std::numeric_limits<double>::infinity());
    kept.lightest.assign(s, -std::numeric_limits<double>::infinity());
    for (std::size_t p = 0; p < s; ++p)
        for (std::size_t c = 0; c < s; ++c) {
            kept.darkest[c] = std::min(kept.darkest[c], kept.seen[p * s + c].lab.l);
            kept.lightest[c] = std::max(kept.lightest[c], kept.seen[p * s + c].lab.l);
        }
    return kept;
}

// Backwards, rest[i][p] is the least cost of lines i.. when line i - 1 shows colour p; then
// forwards, each line takes the first colour that keeps to the least cost.
template <MatchMethod Rule>
std::vector<int> ChoosePal(std::span<const TColor> targets, const Distinct& d,
                           std::optional<TColor> above) {
    const std::size_t n = targets.size(), s = d.colors.size();
    const PalPairs& pal = PalPairsOf<Rule>(d);
    const std::vector<Point>& seenPairs = pal.seen;
    const std::vector<double>&darkest = pal.darkest, &lightest = pal.lightest;
    std::vector<TColor> first;
    for (const TColor own : d.colors)
        first.push_back(SeenPalLine(own, above.value_or(own)));
    const std::vector<Point> seenFirst = Prepared<Rule>(first);
    const std::vector<Point> target = Prepared<Rule>(targets);
    const auto after = [&](std::size_t previous) {
        return std::span(seenPairs).subspan(previous * s, s);
    };

    // Per line, each colour's cost is at least its bound whatever the line before: colours are
    // tried from the lowest bound, and only while that can still win.
    std::vector<std::vector<double>> rest(n + 1, std::vector<double>(s, 0.0)), bound(n);
    std::vector<std::vector<int>> order(n);
    const auto least = [&](std::size_t i, std::size_t previous, std::size_t guess) {
        return FirstLeast<Rule>(after(previous), target[i], rest[i + 1], guess, order[i], bound[i]);
    };
    for (std::size_t i = n - 1; i > 0; --i) {
        const double l = target[i].lab.l;
        for (std::size_t c = 0; c < s; ++c) {
            bound[i].push_back(rest[i + 1][c] + LightnessFloor<Rule>(std::max(
                                                    {0.0, darkest[c] - l, l - lightest[c]})));
            order[i].push_back(static_cast<int>(c));
        }
        std::sort(order[i].begin(), order[i].end(), [&](int a, int b) {
            return std::pair(bound[i][a], a) < std::pair(bound[i][b], b);
        });
        // The colour best after one colour is a good guess for the next.
        auto guess = static_cast<std::size_t>(order[i][0]);
        for (std::size_t p = 0; p < s; ++p) {
            const Least best = least(i, p, guess);
            rest[i][p] = best.cost;
            guess = static_cast<std::size_t>(best.index);
        }
    }

    std::vector<int> chosen(n);
    int state = FirstLeast<Rule>(seenFirst, target[0], rest[1]).index;
    chosen[0] = state;
    for (std::size_t i = 1; i < n; ++i) {
        state =
            least(i, static_cast<std::size_t>(state), static_cast<std::size_t>(order[i][0])).index;
        chosen[i] = state;
    }
    for (int& c : chosen)
        c = d.code[static_cast<std::size_t>(c)];
    return chosen;
}

// Every pair of colours within the flicker limit, as the codes (A <= B) that write it, in the
// order of A and then B, as the colours are in the order of their lowest codes; each line takes
// the first pair that comes closest.
template <MatchMethod Rule>
BarCodes ChooseInterlace(std::span<const TColor> targets, const Distinct& d, int flicker) {
    struct Pair {
        int a, b;
        TColor seen;
    };
    std::vector<Pair> pairs;
    for (std::size_t x = 0; x < d.colors.size(); ++x)
        for (std::size_t y = x; y < d.colors.size(); ++y)
            if (std::abs(Luma(d.colors[x]) - Luma(d.colors[y])) <= std::max(flicker, 0))
                pairs.push_back(
                    {d.code[x], d.code[y], LinearMean(std::array{d.colors[x], d.colors[y]})});
    std::vector<TColor> seen;
    seen.reserve(pairs.size());
    for (const Pair& p : pairs)
        seen.push_back(p.seen);
    const std::vector<Point> candidates = Prepared<Rule>(seen);

    BarCodes chosen;
    for (const TColor t : targets) {
        const Pair& p = pairs[static_cast<std::size_t>(
            FirstLeast<Rule>(candidates, Prepare<Rule>(t), {}).index)];
        chosen.codes.push_back(p.a);
        chosen.codesB.push_back(p.b);
    }
    return chosen;
}

// From each line's nearest colour, every line in turn takes the colour that most lowers the
// distance of the blurred lines it touches, until no line changes.
template <MatchMethod Rule>
std::vector<int> ChooseDither(std::span<const TColor> targets, const Distinct& d) {
    const std::size_t n = targets.size();
    const std::vector<Point> goal = Prepared<Rule>(SeenBlur(targets));
    const std::vector<Point> plain = Prepared<Rule>(d.colors);
    std::vector<TColor> lines;
    for (const TColor t : targets)
        lines.push_back(d.colors[static_cast<std::size_t>(
            FirstLeast<Rule>(plain, Prepare<Rule>(t), {}).index)]);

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
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < n; ++i) {
            const TColor kept = lines[i];
            TColor best = kept;
            double bestCost = touched(i);
            for (const TColor c : d.colors) {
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
        codes.push_back(d.code[static_cast<std::size_t>(
            std::find(d.colors.begin(), d.colors.end(), c) - d.colors.begin())]);
    return codes;
}

} // namespace

bool RuleWorksInModes(MatchMethod method) {
    return method == mmKeepTrack || method == mmRedmean || method == mmOklab ||
           method == mmCiede2000 || method == mmHyab;
}

double RuleDistance(MatchMethod method, TColor a, TColor b) {
    return WithRule(method, [&](auto rule) {
        return Distance<decltype(rule)::value>(Prepare<decltype(rule)::value>(a),
                                               Prepare<decltype(rule)::value>(b));
    });
}

double BarCost(MatchMethod method, std::span<const TColor> seen, std::span<const TColor> targets) {
    double sum = 0;
    for (std::size_t i = 0; i < seen.size(); ++i)
        sum += RuleDistance(method, seen[i], targets[i]);
    return sum;
}

BarCodes ChooseBarCodes(std::span<const TColor> targets, std::span<const int> nearest,
                        const TPalette& palette, const BarModeOptions& options) {
    if (options.mode == BarMode::Nearest || targets.empty())
        return {std::vector<int>(nearest.begin(), nearest.end()), {}};
    const Distinct d = DistinctColors(palette);
    return WithRule(options.method, [&](auto rule) -> BarCodes {
        switch (options.mode) {
        case BarMode::Pal:
            return {ChoosePal<decltype(rule)::value>(targets, d, options.above), {}};
        case BarMode::Interlace:
            return ChooseInterlace<decltype(rule)::value>(targets, d, options.flicker);
        default:
            return {ChooseDither<decltype(rule)::value>(targets, d), {}};
        }
    });
}

DisplayModel ModeModel(BarMode mode) {
    switch (mode) {
    case BarMode::Pal:
        return DisplayModel::Pal;
    case BarMode::Interlace:
        return DisplayModel::Interlace;
    case BarMode::Dither:
        return DisplayModel::Blur;
    default:
        return DisplayModel::Plain;
    }
}

std::vector<std::optional<TColor>> SeenColors(const BarCodes& codes, const TPalette& palette,
                                              const BarModeOptions& options) {
    const bool twoFrames = options.mode == BarMode::Interlace;
    std::vector<std::size_t> shown;
    std::vector<TColor> a, b;
    for (std::size_t i = 0; i < codes.codes.size(); ++i) {
        if (codes.codes[i] < 0 || (twoFrames && codes.codesB[i] < 0))
            continue;
        shown.push_back(i);
        a.push_back(palette[static_cast<std::size_t>(codes.codes[i])] & 0xFFFFFF);
        if (twoFrames)
            b.push_back(palette[static_cast<std::size_t>(codes.codesB[i])] & 0xFFFFFF);
    }
    std::vector<TColor> seen;
    switch (ModeModel(options.mode)) {
    case DisplayModel::Pal:
        seen = SeenPal(a, options.above);
        break;
    case DisplayModel::Interlace:
        seen = SeenInterlace(a, b);
        break;
    case DisplayModel::Blur:
        seen = SeenBlur(a);
        break;
    case DisplayModel::Plain:
        seen = a;
        break;
    }
    std::vector<std::optional<TColor>> result(codes.codes.size());
    for (std::size_t k = 0; k < shown.size(); ++k)
        result[shown[k]] = seen[k];
    return result;
}

} // namespace velloran
