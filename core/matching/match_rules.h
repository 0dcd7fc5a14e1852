#pragma once

#include "core/matching/palette_matching.h"

#include <optional>
#include <span>
#include <string_view>

namespace velloran {

struct MatchRuleInfo {
    MatchMethod method;
    std::string_view name;    // what a user types to choose the rule
    std::string_view summary; // one line for a listing of the rules
};

// Every rule, in MatchMethod order.
std::span<const MatchRuleInfo> MatchRules();

// The rule of exactly this name, or nullopt.
std::optional<MatchMethod> FindMatchRule(std::string_view name);

} // namespace velloran
