#include "core/palette/code_text.h"
#include "export/design_output.h"
#include "export/format_tables.h"
#include "export/json_output.h"
#include "export/output_error.h"
#include "export/pictures.h"
#include "export/preview_text.h"
#include "project/design_choices.h"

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

void CheckFadeFormat(OutputFormat format) {
    if (format == OutputFormat::Prg)
        throw OutputError(OutputError::Kind::NoProgram,
                          "a fade table makes no program: prg shows a gradient's bar",
                          {OutputError::Setting::Format});
}

namespace {

// Each colour's row of codes.
std::vector<std::vector<int>> Matches(const std::vector<std::vector<GradientStep>>& fades) {
    std::vector<std::vector<int>> matches;
    matches.reserve(fades.size());
    for (const std::vector<GradientStep>& steps : fades) {
        std::vector<int> row;
        row.reserve(steps.size());
        for (const GradientStep& step : steps)
            row.push_back(step.match);
        matches.push_back(std::move(row));
    }
    return matches;
}

} // namespace

std::string FadeOutput(const Project& project, const std::vector<std::vector<GradientStep>>& fades,
                       const TPalette& palette, const std::vector<std::string>& header) {
    CheckFadeFormat(project.output.format);
    const FadeDesign& fade = project.fade;
    const std::vector<std::vector<int>> matches = Matches(fades);
    if (project.output.format == OutputFormat::Json) {
        Json json = TableJson({{"to", ColorText(fade.to.ColorIn(palette))}}, fade.steps, project);
        json["keepHue"] = fade.keepHue;
        json["fades"] = Json::array();
        for (std::size_t i = 0; i < fades.size(); ++i)
            json["fades"].push_back({{"code", CodeText(fade.codes[i])},
                                     {"from", ColorText(palette[fade.codes[i]])},
                                     {"entries", StepsJson(fades[i], palette)}});
        return JsonText(json);
    }
    if (project.output.format == OutputFormat::Preview)
        return FadePreview(fade.codes, matches, palette);
    const std::string label = TableLabel(project.output, "fade");
    const OutputSyntax* syntax = FindOutputSyntax(FormatName(project.output.format));
    const std::vector<CodeTable> tables =
        fade.layout == FadeLayout::ByStep
            ? ByStep(fade.codes, matches, fade.steps, label, syntax && syntax->arrays)
            : std::vector<CodeTable>{{label, matches}};
    return WriteTables(project.output, header, tables);
}

Picture FadeOutputPicture(const std::vector<std::vector<GradientStep>>& fades,
                          const TPalette& palette) {
    return FadeGrid(Matches(fades), palette);
}

} // namespace velloran
