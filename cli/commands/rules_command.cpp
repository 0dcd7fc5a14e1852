#include "cli/commands/rules_command.h"

#include "cli/output/output_files.h"
#include "core/matching/match_rules.h"

#include <algorithm>

namespace velloran {

void RunRulesCommand() {
    std::size_t width = 0;
    for (const MatchRuleInfo& rule : MatchRules())
        width = std::max(width, rule.name.size());
    std::string text;
    for (const MatchRuleInfo& rule : MatchRules())
        text += std::string(rule.name) + std::string(width + 2 - rule.name.size(), ' ') +
                std::string(rule.summary) + '\n';
    WriteOutput(text, {});
}

} // namespace velloran
