#include "cli/arguments/color_argument.h"
#include "cli/arguments/command_inputs.h"
#include "cli/commands/commands.h"
#include "cli/output/gradient_steps.h"
#include "cli/output/json_output.h"
#include "cli/output/pictures.h"
#include "core/utf8_path.h"

namespace velloran {

void RunGradientCommand(const GradientOptions& options) {
    const OutputSyntax* syntax = ChosenSyntax(options, false);
    const TPalette palette = ChosenPalette(options.palette);

    RunInputs inputs;
    inputs.start = ParseColorArgument(options.from)->ColorIn(palette);
    inputs.finish = ParseColorArgument(options.to)->ColorIn(palette);
    inputs.steps = options.steps;
    inputs.method = ChosenRule(options.rule);
    inputs.palette = palette;
    inputs.space = ChosenSpace(options.space);

    Picture strips = FreshStrips();
    const std::vector<GradientStep> steps = RunGradient(inputs, &strips);

    std::string text;
    if (syntax) {
        CodeTable table{ChosenLabel(options, *syntax, "gradient"), {{}}};
        for (const GradientStep& step : steps)
            table.rows.front().push_back(step.match);
        text = WriteCodeTables(*syntax, {&table, 1}, false);
    } else {
        text = JsonText({
            {"from", ColorText(inputs.start)},
            {"to", ColorText(inputs.finish)},
            {"steps", options.steps},
            {"rule", options.rule},
            {"space", options.space},
            {"palette", Utf8FromPath(ChosenPalettePath(options.palette))},
            {"entries", StepsJson(steps, palette)},
        });
    }
    WriteResults(text, options, [&] { return strips; });
}

} // namespace velloran
