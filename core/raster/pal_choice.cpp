#include "core/raster/pal_choice.h"

#include "core/matching/least_search.h"
#include "core/raster/bar_modes.h"
#include "core/raster/display_models.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <version>

#if defined(__cpp_lib_jthread)
#include "core/helper_threads.h"
#include "core/raster/line_barrier.h"
#endif

namespace velloran {

namespace {

// A lower bound of Distance to any colour within [low, high] on each axis, whose chroma is at
// most chroma. For dE00, DeltaE00SquaredFloor with the box's gaps, the largest SL its lightness
// allows and the largest SC its chroma allows.
template <MatchMethod Rule>
double BoxFloor(const Lab& low, const Lab& high, double chroma, const RulePoint& target) {
    const Lab& t = target.lab;
    const auto gap = [](double from, double to, double v) {
        return std::max({0.0, from - v, v - to});
    };
    const double dl = gap(low.l, high.l, t.l), da = gap(low.a, high.a, t.a),
                 db = gap(low.b, high.b, t.b);
    if constexpr (Rule == mmCiede2000) {
        const double sl = 1 + 0.015 * std::max(std::abs((low.l + t.l) / 2 - 50),
                                               std::abs((high.l + t.l) / 2 - 50));
        const double sc = 1 + 0.045 * 0.75 * (chroma + target.chroma);
        return std::sqrt(dl * dl / (sl * sl) + 0.133 * (da * da + db * db) / (sc * sc));
    } else if constexpr (Rule == mmOklab) {
        return std::sqrt(dl * dl + da * da + db * db);
    } else if constexpr (Rule == mmHyab) {
        return dl + std::sqrt(da * da + db * db);
    } else {
        return 0;
    }
}

// The bytes a processor's cache moves as one: what threads write apart from each other is kept
// this far apart, or each write takes the line from the other's core.
constexpr std::size_t CacheLine = 64;

// The largest cost that ties with least (see PalTieTolerance).
double TieLimit(double least) {
    return least + PalTieTolerance * (1 + least);
}

// A candidate as LowestTieRanked tries it: what its cost adds to its distance, and a bound at
// most its cost.
struct Ranked {
    double bound = 0;
    double extra = 0;
    int index = 0;
};

// Lowest bound first, the lowest colour among equal bounds.
bool ByBound(const Ranked& a, const Ranked& b) {
    return std::pair(a.bound, a.index) < std::pair(b.bound, b.index);
}

// The least cost over candidates ranked by their bounds, from a good guess, and the lowest
// candidate whose cost ties with it: from the first whose bound exceeds what can still tie,
// none is tried. Candidate c is points[c * stride + offset]. tied is room for the candidates
// that may tie.
template <MatchMethod Rule>
Least LowestTieRanked(std::span<const RulePoint> points, std::size_t stride, std::size_t offset,
                      const RulePoint& target, std::span<const Ranked> ranked, const Ranked& guess,
                      std::vector<Least>& tied) {
    const auto candidate = [&](int c) -> const RulePoint& {
        return points[static_cast<std::size_t>(c) * stride + offset];
    };
    double least = Distance<Rule>(candidate(guess.index), target) + guess.extra;
    tied.assign(1, {least, guess.index});
    double limit = TieLimit(least) + BoundMargin;
    for (const Ranked& r : ranked) {
        if (r.bound > limit)
            break;
        const double room = limit - r.extra;
        if (r.index == guess.index || room < 0 ||
            SurelyBeyond<Rule>(candidate(r.index), target, room * room))
            continue;
        const double cost = Distance<Rule>(candidate(r.index), target) + r.extra;
        if (cost <= TieLimit(least))
            tied.push_back({cost, r.index});
        if (cost < least) {
            least = cost;
            limit = TieLimit(least) + BoundMargin;
        }
    }
    int lowest = -1;
    for (const Least& t : tied)
        if (t.cost <= TieLimit(least) && (lowest < 0 || t.index < lowest))
            lowest = t.index;
    return {least, lowest};
}

// The lowest candidate whose cost, its distance plus extra, ties with the least.
template <MatchMethod Rule>
int LowestTie(const RulePoints& candidates, const RulePoint& target,
              std::span<const double> extra) {
    const double limit = TieLimit(FirstLeast<Rule>(candidates, target, extra).cost);
    for (std::size_t c = 0;; ++c) {
        const double room = limit - extra[c] + BoundMargin;
        if (room >= 0 && !SurelyBeyond<Rule>(candidates[c], target, room * room) &&
            Distance<Rule>(candidates[c], target) + extra[c] <= limit)
            return static_cast<int>(c);
    }
}

// The most threads a choice can share: the caller and the helpers.
unsigned MostThreads() {
#if defined(__cpp_lib_jthread)
    return HelperThreads::Shared().size() + 1;
#else
    return 1;
#endif
}

// Backwards, the least cost of lines i.. when line i - 1 shows colour p, and the colour line i
// takes after p: the lowest whose cost ties with that least. Then forwards from line 0, each
// line takes the colour its previous line's way says. Costs are kept for two lines only, the
// way a byte a line and colour. A line's colours p are shared among the threads, each p's
// answer its own whatever the thread or guess, so the codes do not depend on the count.
template <MatchMethod Rule>
std::optional<std::vector<int>> ChoosePalUnder(std::span<const TColor> targets,
                                               const BarPalette& pal, std::optional<TColor> above,
                                               const StopToken& stop, unsigned threads) {
    const std::size_t n = targets.size(), s = pal.size();
    if (n == 0)
        return std::vector<int>{};
    std::vector<TColor> first;
    for (const TColor own : pal.colors())
        first.push_back(SeenPalLine(own, above.value_or(own)));
    const RulePoints seenFirst = Prepared<Rule>(first);
    const RulePoints target = Prepared<Rule>(targets);

    // after[c]: the least cost of the lines after the one worked out when that one shows c.
    std::vector<double> after(s, 0.0), rest(s);
    std::vector<std::uint8_t> way(n * s);
    // The line worked out, while going on: the last thread to end a line moves to the next.
    struct {
        std::size_t index;
        bool going;
    } line{n - 1, n > 1 && !stop.stop_requested()};
    // The colours p of the line not yet taken by a thread, on a cache line of its own: the
    // threads' taking it must not take from each other what they only read.
    struct alignas(CacheLine) {
        std::atomic<std::size_t> colour = 0;
    } next;
    const auto endLine = [&]() noexcept {
        after.swap(rest);
        next.colour = 0;
        line.going = --line.index > 0 && !stop.stop_requested();
    };
    // Per line, each colour's cost is at least its bound whatever the line before: colours are
    // tried from the lowest bound, and only while that can still tie. Each thread's room is made
    // here, so that no helper thread allocates, each on cache lines of its own.
    struct alignas(CacheLine) Room {
        std::vector<Ranked> ranked;
        std::vector<Least> tied;
    };
    threads = std::max(threads, 1u);
    std::vector<Room> rooms(threads);
    for (Room& room : rooms) {
        for (std::size_t c = 0; c < s; ++c)
            room.ranked.push_back({0, 0, static_cast<int>(c)});
        room.tied.reserve(s + 1);
    }
    const auto share = [&](auto& sync, Room& room) {
        std::vector<Ranked>& ranked = room.ranked;
        while (line.going) {
            const std::size_t i = line.index;
            // In the last line's order, which is nearly this line's: an insertion sort is quick.
            for (Ranked& r : ranked) {
                const auto c = static_cast<std::size_t>(r.index);
                r = {after[c] +
                         BoxFloor<Rule>(pal.PalLow(c), pal.PalHigh(c), pal.PalChroma(c), target[i]),
                     after[c], r.index};
            }
            for (auto k = ranked.begin() + 1; k < ranked.end(); ++k)
                std::rotate(std::upper_bound(ranked.begin(), k, *k, ByBound), k, k + 1);
            constexpr std::size_t Chunk = 8;
            for (std::size_t from = next.colour.fetch_add(Chunk); from < s;
                 from = next.colour.fetch_add(Chunk)) {
                // The colour taken after one colour is a good guess for the next.
                Ranked guess = ranked[0];
                for (std::size_t p = from; p < std::min(from + Chunk, s); ++p) {
                    if (i + 1 < n) {
                        const std::size_t g = way[(i + 1) * s + p];
                        guess = {0, after[g], static_cast<int>(g)};
                    }
                    const Least best = LowestTieRanked<Rule>(pal.palPairs(), s, p, target[i],
                                                             ranked, guess, room.tied);
                    rest[p] = best.cost;
                    way[i * s + p] = static_cast<std::uint8_t>(best.index);
                    guess = {0, after[static_cast<std::size_t>(best.index)], best.index};
                }
            }
            sync.ArriveAndWait();
        }
    };
#if defined(__cpp_lib_jthread)
    LineBarrier sync(threads, endLine);
    // Alone when another choice has the helpers.
    if (threads == 1 || !HelperThreads::Shared().Share(
                            threads, [&](unsigned k) { share(sync, rooms[k]); })) {
        LineBarrier alone(1, endLine);
        share(alone, rooms[0]);
    }
#else
    // Without threads in the standard library, one thread ends each line itself.
    struct {
        decltype(endLine)& ArriveAndWait;
    } sync{endLine};
    share(sync, rooms[0]);
#endif
    if (line.index > 0)
        return std::nullopt;

    std::vector<int> chosen(n);
    auto colour = static_cast<std::size_t>(LowestTie<Rule>(seenFirst, target[0], after));
    chosen[0] = pal.Code(colour);
    for (std::size_t i = 1; i < n; ++i) {
        colour = way[i * s + colour];
        chosen[i] = pal.Code(colour);
    }
    return chosen;
}

} // namespace

std::optional<std::vector<int>> ChoosePal(std::span<const TColor> targets,
                                          const BarPalette& palette, std::optional<TColor> above,
                                          const StopToken& stop, unsigned threads) {
    // Under the other rules a line takes a few microseconds, less than threads spend meeting.
    if (threads == 0)
        threads = palette.method() == mmCiede2000 ? MostThreads() : 1;
    if (threads > 1)
        threads = std::min(threads, MostThreads());
    return WithRule(palette.method(), [&](auto rule) {
        return ChoosePalUnder<decltype(rule)::value>(targets, palette, above, stop, threads);
    });
}

} // namespace velloran
