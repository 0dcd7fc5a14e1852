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

struct Least {
    double cost = 0;
    int index = -1;
};

// The least of Distance(candidate c, target) + extra[c] (0 when extra is empty), and the first
// candidate reaching it. Candidates that surely cost more than the least found so far are not
// worked out.
template <MatchMethod Rule>
Least FirstLeast(std::span<const Point> candidates, const Point& target,
                 std::span<const double> extra) {
    const auto plus = [&](std::size_t c) {
        return extra.empty() ? 0.0 : extra[c];
    };
    Least best{Distance<Rule>(candidates[0], target) + plus(0), 0};
    for (std::size_t c = 1; c < candidates.size(); ++c) {
        // The margin covers rounding in the sums of distances.
        const double limit = best.cost - plus(c) + 1e-6;
        if (limit < 0 || SurelyBeyond<Rule>(candidates[c], target, limit * limit))
            continue;
        const double cost = Distance<Rule>(candidates[c], target) + plus(c);
        if (cost < best.cost)
            best = {cost, static_cast<int>(c)};
    }
    return best;
}

// A candidate as FirstLeastRanked tries it: what its cost adds to its distance, and a bound at
// most its cost.
struct Ranked {
    double bound = 0;
    double extra = 0;
    int index = 0;
};

// FirstLeast for candidates ranked by their bounds, from a good guess: from the first whose bound
// exceeds the least found, none is tried. Candidate c is candidates[c * stride].
template <MatchMethod Rule>
Least FirstLeastRanked(const Point* candidates, std::size_t stride, const Point& target,
                       std::span<const Ranked> ranked, const Ranked& guess) {
    const auto candidate = [&](int c) -> const Point& {
        return candidates[static_cast<std::size_t>(c) * stride];
    };
    Least best{Distance<Rule>(candidate(guess.index), target) + guess.extra, guess.index};
    for (const Ranked& r : ranked) {
        // The margin covers rounding in the bounds and in the sums of distances.
        if (r.bound > best.cost + 1e-6)
            break;
        const double limit = best.cost - r.extra + 1e-6;
        if (r.index == guess.index || limit < 0 ||
            SurelyBeyond<Rule>(candidate(r.index), target, limit * limit))
            continue;
        const double cost = Distance<Rule>(candidate(r.index), target) + r.extra;
        if (cost < best.cost || (cost == best.cost && r.index < best.index))
            best = {cost, r.index};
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
// the rule, and the box that holds each own colour over every previous one.
struct PalPairs {
    std::vector<TColor> colors;
    // own * s + previous: a line tries the same own colours after each previous one in turn, so
    // that what it reads next lies next to what it read last.
    std::vector<Point> seen;
    std::vector<Lab> low, high;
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
    for (const TColor own : d.colors)
        for (const TColor previous : d.colors)
            pairs.push_back(SeenPalLine(own, previous));
    kept.colors = d.colors;
    kept.seen = Prepared<Rule>(pairs);
    constexpr double infinity = std::numeric_limits<double>::infinity();
    kept.low.assign(s, {infinity, infinity, infinity});
    kept.high.assign(s, {-infinity, -infinity, -infinity});
    for (std::size_t p = 0; p < s; ++p)
        for (std::size_t c = 0; c < s; ++c) {
            const Lab& lab = kept.seen[c * s + p].lab;
            Lab &low = kept.low[c], &high = kept.high[c];
            low = {std::min(low.l, lab.l), std::min(low.a, lab.a), std::min(low.b, lab.b)};
            high = {std::max(high.l, lab.l), std::max(high.a, lab.a), std::max(high.b, lab.b)};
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
    std::vector<TColor> first;
    for (const TColor own : d.colors)
        first.push_back(SeenPalLine(own, above.value_or(own)));
    const std::vector<Point> seenFirst = Prepared<Rule>(first);
    const std::vector<Point> target = Prepared<Rule>(targets);

    // Per line, each colour's cost is at least its bound whatever the line before: colours are
    // tried from the lowest bound, and only while that can still win.
    std::vector<std::vector<double>> rest(n + 1, std::vector<double>(s, 0.0));
    // next[i][p]: the colour line i takes after colour p.
    std::vector<std::vector<int>> next(n, std::vector<int>(s));
    std::vector<Ranked> ranked(s);
    for (std::size_t i = n - 1; i > 0; --i) {
        for (std::size_t c = 0; c < s; ++c) {
            const double extra = rest[i + 1][c];
            ranked[c] = {extra + BoxFloor<Rule>(pal.low[c], pal.high[c], target[i].lab), extra,
                         static_cast<int>(c)};
        }
        std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
            return std::pair(a.bound, a.index) < std::pair(b.bound, b.index);
        });
        // The colour best after one colour is a good guess for the next.
        Ranked guess = ranked[0];
        for (std::size_t p = 0; p < s; ++p) {
            const Least best = FirstLeastRanked<Rule>(&pal.seen[p], s, target[i], ranked, guess);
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
