#pragma once

#include "core/matching/rule_metric.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <utility>

namespace velloran {

struct Least {
    double cost = 0;
    int index = -1;
};

// How far rounding may carry a bound above the distance it bounds, or a sum of distances away
// from its value in real numbers: a candidate is skipped only when its bound exceeds the least
// found by more than this.
inline constexpr double BoundMargin = 1e-6;

// FirstLeast with extra or without, each its own loop.
template <MatchMethod Rule, bool WithExtra>
Least FirstLeastOf(const RulePoints& candidates, const RulePoint& target,
                   std::span<const double> extra, int guess) {
    const auto plus = [&](std::size_t c) {
        if constexpr (WithExtra)
            return extra[c];
        else
            return 0.0;
    };
    const auto first = static_cast<std::size_t>(guess);
    Least best{Distance<Rule>(candidates[first], target) + plus(first), guess};
    // The cheap bounds of a block of candidates in one loop without branches, which the compiler
    // runs in vector lanes when it knows the count.
    constexpr std::size_t Block = 64;
    std::array<double, Block> floor;
    for (std::size_t start = 0; start < candidates.size(); start += Block) {
        const std::size_t count = std::min(Block, candidates.size() - start);
        if (count == Block)
            for (std::size_t k = 0; k < Block; ++k)
                floor[k] = SquaredFloor<Rule>(candidates[start + k], target);
        else
            for (std::size_t k = 0; k < count; ++k)
                floor[k] = SquaredFloor<Rule>(candidates[start + k], target);
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t c = start + k;
            const double limit = best.cost - plus(c) + BoundMargin;
            if (c == first || (WithExtra && limit < 0) || floor[k] > limit * limit ||
                CloseFloorBeyond<Rule>(candidates[c], target, limit * limit))
                continue;
            const double cost = Distance<Rule>(candidates[c], target) + plus(c);
            if (cost < best.cost || (cost == best.cost && std::cmp_less(c, best.index)))
                best = {cost, static_cast<int>(c)};
        }
    }
    return best;
}

// The least of Distance(candidates[c], target) + extra[c] (0 when extra is empty), and the
// first candidate reaching it; guess, a candidate likely to be close, is worked out first.
// Candidates that surely cost more than the least found so far are not worked out.
template <MatchMethod Rule>
Least FirstLeast(const RulePoints& candidates, const RulePoint& target,
                 std::span<const double> extra = {}, int guess = 0) {
    if (extra.empty())
        return FirstLeastOf<Rule, false>(candidates, target, extra, guess);
    return FirstLeastOf<Rule, true>(candidates, target, extra, guess);
}

} // namespace velloran
