#include "core/matching/match_rules.h"

#include <algorithm>
#include <array>

namespace velloran {

namespace {

constexpr std::array<MatchRuleInfo, 7> Rules{{
    {mmLuminanceOnly, "luminance", "nearest sum of red, green and blue"},
    {mmKeepTrack, "keep-track", "nearest in RGB by squared distance"},
    {mmKeepTrack2, "keep-track-2",
     "RGB, each channel weighted by the other two; may find nothing for bright colours"},
    {mmRedmean, "redmean", "RGB weighted by the mean red, a cheap perceptual correction"},
    {mmOklab, "oklab", "nearest in Oklab, a perceptually uniform space"},
    {mmCiede2000, "ciede2000", "smallest CIEDE2000 colour difference (dE00)"},
    {mmHyab, "hyab", "CIELAB lightness difference plus chroma distance, for large differences"},
}};

} // namespace

std::span<const MatchRuleInfo> MatchRules() {
    return Rules;
}

std::optional<MatchMethod> FindMatchRule(std::string_view name) {
    const auto rule = std::find_if(Rules.begin(), Rules.end(),
                                   [&](const MatchRuleInfo& r) { return r.name == name; });
    if (rule == Rules.end())
        return std::nullopt;
    return rule->method;
}

} // namespace velloran
