#include "cli/arguments/color_argument.h"
#include "cli/arguments/command_inputs.h"
#include "cli/commands/commands.h"
#include "cli/output/gradient_steps.h"
#include "cli/output/json_output.h"
#include "cli/output/pictures.h"
#include "cli/output/preview_text.h"
#include "core/palette/code_text.h"
#include "core/gradient/fade_table.h"

#include <numeric>

namespace velloran {

namespace {

// A table per step, indexed by colour code: `lda fade3,x` maps colour x to its faded code.
// Codes that are not faded map to themselves.
std::vector<CodeTable> ByStep(const std::vector<int>& codes,
                              const std::vector<std::vector<int>>& matches, int steps,
                              const std::string& label) {
    std::vector<CodeTable> tables;
    for (int k = 0; k < steps; ++k) {
        std::vector<int> row(PaletteSize);
        std::iota(row.begin(), row.end(), 0);
        for (std::size_t i = 0; i < codes.size(); ++i)
            row[codes[i]] = matches[i][k];
        tables.push_back({label.empty() ? "" : label + std::to_string(k), {row}});
    }
    return tables;
}

Json FadesJson(const FadeInputs& inputs) {
    Json fades = Json::array();
    for (int code : inputs.codes) {
        fades.push_back(
            {{"code", CodeText(code)},
             {"from", ColorText(inputs.palette[code])},
             {"entries", StepsJson(RunGradient(FadeRun(inputs, code)), inputs.palette)}});
    }
    return fades;
}

} // namespace

void RunFadeCommand(const FadeOptions& options) {
    const OutputSyntax* syntax = ChosenSyntax(options, options.align);
    FadeInputs inputs;
    inputs.palette = ChosenPalette(options.palette);
    inputs.target = ParseColorArgument(options.to)->ColorIn(inputs.palette);
    inputs.steps = options.steps;
    inputs.method = ChosenRule(options.rule);
    inputs.space = ChosenSpace(options.space);
    inputs.codes = *ParseCodeList(options.codes);
    const std::vector<std::vector<int>> matches = FadeTable(inputs);

    std::string text;
    if (syntax) {
        const std::string label = ChosenLabel(options, *syntax, "fade");
        const std::vector<CodeTable> tables =
            options.layout == "by-step" ? ByStep(inputs.codes, matches, options.steps, label)
                                        : std::vector<CodeTable>{{label, matches}};
        text = WriteCodeTables(*syntax, tables, options.align);
    } else if (options.format == "preview") {
        text = FadePreview(inputs.codes, matches, inputs.palette);
    } else {
        text = JsonText({
            {"to", ColorText(inputs.target)},
            {"steps", options.steps},
            {"rule", options.rule},
            {"space", options.space},
            {"palette", ChosenPalettePath(options.palette).string()},
            {"fades", FadesJson(inputs)},
        });
    }
    WriteResults(text, options, [&] { return FadeGrid(matches, inputs.palette); });
}

} // namespace velloran
