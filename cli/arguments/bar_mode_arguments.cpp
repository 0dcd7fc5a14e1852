#include "cli/arguments/bar_mode_arguments.h"

#include "cli/arguments/color_argument.h"
#include "cli/arguments/command_inputs.h"
#include "cli/arguments/names_of.h"
#include "core/matching/match_rules.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace velloran {

namespace {

constexpr std::array<std::pair<std::string_view, BarMode>, 4> Modes{{
    {"nearest", BarMode::Nearest},
    {"pal", BarMode::Pal},
    {"interlace", BarMode::Interlace},
    {"dither", BarMode::Dither},
}};

// "a, b and c"
std::string RulesThatWork() {
    std::vector<std::string_view> names;
    for (const MatchRuleInfo& rule : MatchRules())
        if (RuleWorksInModes(rule.method))
            names.push_back(rule.name);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        (text += i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") += names[i];
    return text;
}

} // namespace

std::vector<std::string> BarModeNames() {
    return NamesOf(Modes, [](const auto& mode) { return mode.first; });
}

BarModeOptions ChosenBarMode(const GradientOptions& options, const TPalette& palette) {
    const auto* found = std::ranges::find(Modes, options.mode, &decltype(Modes)::value_type::first);
    if (found == Modes.end())
        throw CLI::ValidationError("--mode", options.mode + " is not a mode");
    BarModeOptions chosen;
    chosen.mode = found->second;
    chosen.method = ChosenRule(options.rule);
    if (chosen.mode != BarMode::Nearest && !RuleWorksInModes(chosen.method))
        throw CLI::ValidationError("--rule", "the " + options.mode + " mode cannot use " +
                                                 options.rule + "; it can use " + RulesThatWork());
    if (!options.above.empty()) {
        if (chosen.mode != BarMode::Pal)
            throw CLI::ValidationError("--above",
                                       "only the pal mode mixes with the line above the bar");
        chosen.above = ParseColorArgument(options.above).value().ColorIn(palette);
    }
    if (options.flicker) {
        if (chosen.mode != BarMode::Interlace)
            throw CLI::ValidationError("--flicker", "only the interlace mode has a flicker limit");
        chosen.flicker = *options.flicker;
    }
    return chosen;
}

} // namespace velloran
