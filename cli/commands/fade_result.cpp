#include "cli/commands/fade_result.h"

#include "cli/arguments/color_argument.h"
#include "cli/arguments/command_inputs.h"
#include "cli/output/json_output.h"
#include "cli/output/pictures.h"
#include "cli/output/preview_text.h"
#include "core/gradient/fade_table.h"
#include "core/palette/code_text.h"

#include <numeric>
#include <utility>

namespace velloran {

namespace {

// A table per step, indexed by colour code: `lda fade3,x` maps colour x to its faded code.
// Codes that are not faded map to themselves. Where the format makes one array of them, its
// rows.
std::vector<CodeTable> ByStep(const std::vector<int>& codes,
                              const std::vector<std::vector<int>>& matches, int steps,
                              const std::string& label, bool oneArray) {
    std::vector<CodeTable> tables;
    for (int k = 0; k < steps; ++k) {
        std::vector<int> row(PaletteSize);
        std::iota(row.begin(), row.end(), 0);
        for (std::size_t i = 0; i < codes.size(); ++i)
            row[codes[i]] = matches[i][k];
        if (oneArray && k > 0)
            tables.front().rows.push_back(row);
        else
            tables.push_back(
                {oneArray || label.empty() ? label : label + std::to_string(k), {row}});
    }
    return tables;
}

} // namespace

FadeResult MakeFadeResult(const FadeOptions& options, const TPalette& palette) {
    FadeInputs inputs;
    inputs.palette = palette;
    inputs.target = ParseColorArgument(options.to)->ColorIn(inputs.palette);
    inputs.steps = options.steps;
    inputs.method = ChosenRule(options.rule);
    inputs.space = ChosenSpace(options.space);
    inputs.codes = *ParseCodeList(options.codes);
    inputs.keepHue = options.keepHue;
    const std::vector<std::vector<GradientStep>> fades = FadeTable(inputs);
    std::vector<std::vector<int>> matches;
    matches.reserve(fades.size());
    for (const std::vector<GradientStep>& fade : fades) {
        std::vector<int> row;
        row.reserve(fade.size());
        for (const GradientStep& step : fade)
            row.push_back(step.match);
        matches.push_back(std::move(row));
    }

    FadeResult result{{}, FadeGrid(matches, palette)};
    std::string& text = result.text;
    if (options.format == "json") {
        Json json = TableJson({{"to", ColorText(inputs.target)}}, options);
        json["keepHue"] = options.keepHue;
        json["fades"] = Json::array();
        for (std::size_t i = 0; i < fades.size(); ++i)
            json["fades"].push_back({{"code", CodeText(inputs.codes[i])},
                                     {"from", ColorText(inputs.palette[inputs.codes[i]])},
                                     {"entries", StepsJson(fades[i], inputs.palette)}});
        text = JsonText(json);
    } else if (options.format == "preview") {
        text = FadePreview(inputs.codes, matches, inputs.palette);
    } else {
        const std::string label = ChosenLabel(options, "fade");
        const OutputSyntax* syntax = FindOutputSyntax(options.format);
        const std::vector<CodeTable> tables =
            options.layout == "by-step"
                ? ByStep(inputs.codes, matches, options.steps, label, syntax && syntax->arrays)
                : std::vector<CodeTable>{{label, matches}};
        text = WriteTables(options, tables);
    }
    return result;
}

} // namespace velloran
