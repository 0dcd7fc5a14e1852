#include "core/raster/color_stops.h"
#include "export/bar_json.h"
#include "export/bar_pictures.h"
#include "export/bar_program.h"
#include "export/design_output.h"
#include "export/format_tables.h"
#include "export/gradient_steps.h"
#include "export/pictures.h"
#include "export/preview_text.h"
#include "project/design_choices.h"

namespace velloran {

namespace {

std::vector<CodeTable> Tables(const BarLines& bar, const std::string& label) {
    if (bar.codes.codesB.empty())
        return {{label, {bar.codes.codes}}};
    const auto frame = [&](const char* suffix) {
        return label.empty() ? label : label + suffix;
    };
    return {{frame("_a"), {bar.codes.codes}}, {frame("_b"), {bar.codes.codesB}}};
}

Json StopsJson(const std::vector<ColorStop>& stops) {
    const std::vector<double> positions = StopPositions(stops);
    Json json = Json::array();
    for (std::size_t j = 0; j < stops.size(); ++j)
        json.push_back({{"color", ColorText(stops[j].color)}, {"position", positions[j]}});
    return json;
}

Json BarJson(const Project& project, const std::vector<ColorStop>& stops, const BarLines& bar,
             const TPalette& palette) {
    Json json = TableJson({{"from", ColorText(stops.front().color)},
                           {"to", ColorText(stops.back().color)},
                           {"stops", StopsJson(stops)}},
                          project.bar.lines, project);
    json["mode"] = BarModeName(project.bar.mode);
    if (project.bar.mode == BarMode::Pal)
        json["above"] =
            project.bar.above ? Json(ColorText(project.bar.above->ColorIn(palette))) : Json();
    if (project.bar.mode == BarMode::Interlace)
        json["flicker"] = project.bar.flicker;
    json["entries"] = BarEntriesJson(bar, palette);
    json["dE00"] = BarDeltaE00Json(bar);
    return json;
}

// A plain two-colour gradient in nearest mode is the window's: its picture is the window's
// three strips (exact, stepped, matched) where they show every step. Their steps are centred
// on rows, so the last one starts half a step before the end, past the last row once steps
// are shorter than two rows.
bool IsTheWindowsGradient(const Project& project, const std::vector<ColorStop>& stops) {
    return project.bar.mode == BarMode::Nearest && stops.size() == 2 &&
           StopPositions(stops) == std::vector<double>{0, 100} &&
           project.bar.lines - 1 <= StripHeight / 2;
}

Picture WindowStrips(const Project& project, const std::vector<ColorStop>& stops,
                     const TPalette& palette) {
    RunInputs run;
    run.start = stops.front().color;
    run.finish = stops.back().color;
    run.steps = project.bar.lines;
    run.method = project.rule;
    run.palette = palette;
    run.space = project.space;
    Picture strips = FreshStrips();
    RunGradient(run, &strips);
    return strips;
}

} // namespace

std::string BarOutput(const Project& project, const BarLines& bar, const TPalette& palette,
                      const std::vector<std::string>& header) {
    if (project.output.format == OutputFormat::Json)
        return JsonText(BarJson(project, DesignStops(project.bar, palette), bar, palette));
    if (project.output.format == OutputFormat::Preview)
        return BarPreview(bar, palette);
    if (UsedSettingsOf(project.output).placesBar)
        return ProgramText(project.output, bar.codes, header);
    return WriteTables(project.output, header, Tables(bar, TableLabel(project.output, "gradient")));
}

Picture BarOutputPicture(const Project& project, const BarLines& bar, const TPalette& palette) {
    const std::vector<ColorStop> stops = DesignStops(project.bar, palette);
    return IsTheWindowsGradient(project, stops) ? WindowStrips(project, stops, palette)
                                                : BarPicture(bar, palette);
}

} // namespace velloran
