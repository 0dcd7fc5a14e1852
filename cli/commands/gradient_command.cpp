#include "cli/arguments/color_argument.h"
#include "cli/arguments/command_inputs.h"
#include "cli/commands/commands.h"
#include "cli/output/gradient_steps.h"
#include "cli/output/json_output.h"
#include "cli/output/pictures.h"

namespace velloran {

void RunGradientCommand(const GradientOptions& options) {
    CheckTableOptions(options);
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
    if (options.format == "json") {
        Json json = TableJson({{"from", ColorText(inputs.start)}, {"to", ColorText(inputs.finish)}},
                              options);
        json["entries"] = StepsJson(steps, palette);
        text = JsonText(json);
    } else {
        CodeTable table{ChosenLabel(options, "gradient"), {{}}};
        for (const GradientStep& step : steps)
            table.rows.front().push_back(step.match);
        text = WriteTables(options, {&table, 1});
    }
    WriteResults(text, options, [&] { return strips; });
}

} // namespace velloran
