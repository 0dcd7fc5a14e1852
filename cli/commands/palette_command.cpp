#include "cli/arguments/command_inputs.h"
#include "cli/commands/commands.h"
#include "cli/output/output_files.h"
#include "core/matching/match_rules.h"
#include "core/palette/palette_formats.h"
#include "core/palette/ted_model.h"

#include <CLI/CLI.hpp>
#include <algorithm>

namespace velloran {

void RunPaletteCommand(const PaletteOptions& options) {
    if (!options.compare.empty())
        return RunPaletteComparison(options);
    if (options.format.empty())
        throw CLI::RequiredError("--format");
    const TPalette palette =
        options.model.empty() ? ChosenPalette(options.palette) : TedModelPalette(options.ted);
    WriteOutput(WritePalette(palette, FindPaletteFormat(options.format).value()), options.output);
}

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
