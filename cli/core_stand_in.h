#pragma once

// TEMPORARY: stands in for the colour-science core (matching rules, per-step error, fade table,
// until it lands; deleted then, with its includes replaced by the core's
// headers. Only the declarations below are used elsewhere in cli/, with the core's signatures.

#include "core/color.h"
#include "core/gradient_run.h"
#include "core/palette_formats.h"
#include "core/palette_matching.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velloran {

// core/match_rules.h
struct MatchRuleInfo {
    MatchMethod method;
    std::string_view name;
    std::string_view summary;
};
std::span<const MatchRuleInfo> MatchRules();
std::optional<MatchMethod> FindMatchRule(std::string_view name);

// core/color_difference.h
double DeltaE00(TColor a, TColor b);

// core/gradient_run.h
enum class Interpolation { Exact, Oklab };
// Until RunInputs has its `space` field; at the merge this becomes `inputs.space = space`.
void SetSpace(RunInputs& inputs, Interpolation space);

// core/fade_table.h
struct FadeInputs {
    TPalette palette{};
    TColor target = 0;
    std::int32_t steps = 8;
    MatchMethod method = mmKeepTrack;
    Interpolation space = Interpolation::Exact;
    std::vector<int> codes;
};
std::vector<std::vector<int>> FadeTable(const FadeInputs& inputs);

} // namespace velloran
