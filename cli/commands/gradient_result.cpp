#include "cli/commands/gradient_result.h"

#include "cli/arguments/bar_mode_arguments.h"
#include "cli/arguments/color_argument.h"
#include "cli/arguments/color_stop_argument.h"
#include "cli/arguments/command_inputs.h"
#include "cli/output/bar_json.h"
#include "cli/output/bar_pictures.h"
#include "cli/output/gradient_steps.h"
#include "cli/output/pictures.h"
#include "cli/output/preview_text.h"
#include "core/raster/bar_gradient.h"

#include <CLI/CLI.hpp>

namespace velloran {

namespace {

std::vector<ColorStop> ChosenStops(const GradientOptions& options, const TPalette& palette) {
    std::vector<std::pair<std::string, std::string>> given{{"FROM", options.from},
                                                           {"TO", options.to}};
    for (const std::string& stop : options.then)
        given.emplace_back("THEN", stop);
    std::vector<ColorStop> stops;
    for (const auto& [name, text] : given) {
        auto parsed = ParseColorStop(text);
        if (const auto* problem = std::get_if<std::string>(&parsed))
            throw CLI::ValidationError(name, *problem);
        stops.push_back(std::get<ColorStopArgument>(parsed).In(palette));
    }
    return options.mirror ? MirroredStops(stops) : stops;
}

BarLines MakeBar(const BarInputs& inputs, const BarModeOptions& mode) {
    const std::vector<BarEntry> entries = BarGradient(inputs);
    BarLines bar;
    std::vector<int> nearest;
    for (const BarEntry& entry : entries) {
        bar.targets.push_back(entry.target);
        nearest.push_back(entry.match);
    }
    bar.codes = ChooseBarCodes(bar.targets, nearest, inputs.palette, mode);
    bar.seen = SeenColors(bar.codes, inputs.palette, mode);
    return bar;
}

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

Json BarJson(const GradientOptions& options, const BarInputs& inputs, const BarModeOptions& mode,
             const BarLines& bar) {
    Json json = TableJson({{"from", ColorText(inputs.stops.front().color)},
                           {"to", ColorText(inputs.stops.back().color)},
                           {"stops", StopsJson(inputs.stops)}},
                          options);
    json["mode"] = options.mode;
    if (mode.mode == BarMode::Pal)
        json["above"] = mode.above ? Json(ColorText(*mode.above)) : Json();
    if (mode.mode == BarMode::Interlace)
        json["flicker"] = mode.flicker;
    json["entries"] = BarEntriesJson(bar, inputs.palette);
    json["dE00"] = BarDeltaE00Json(bar);
    return json;
}

// A plain two-colour gradient in nearest mode is the window's: its picture is the window's
// three strips (exact, stepped, matched) where they show every step. Their steps are centred
// on rows, so the last one starts half a step before the end, past the last row once steps
// are shorter than two rows.
bool IsTheWindowsGradient(const BarInputs& inputs, BarMode mode) {
    return mode == BarMode::Nearest && inputs.stops.size() == 2 &&
           StopPositions(inputs.stops) == std::vector<double>{0, 100} &&
           inputs.entries - 1 <= StripHeight / 2;
}

Picture WindowStrips(const BarInputs& inputs) {
    RunInputs run;
    run.start = inputs.stops.front().color;
    run.finish = inputs.stops.back().color;
    run.steps = inputs.entries;
    run.method = inputs.method;
    run.palette = inputs.palette;
    run.space = inputs.space;
    Picture strips = FreshStrips();
    RunGradient(run, &strips);
    return strips;
}

} // namespace

GradientResult MakeGradientResult(const GradientOptions& options, const TPalette& palette) {
    const BarModeOptions mode = ChosenBarMode(options, palette);
    BarInputs inputs;
    inputs.stops = ChosenStops(options, palette);
    inputs.entries = options.steps;
    inputs.method = mode.method;
    inputs.space = ChosenSpace(options.space);
    inputs.palette = palette;
    const BarLines bar = MakeBar(inputs, mode);

    GradientResult result{{},
                          IsTheWindowsGradient(inputs, mode.mode) ? WindowStrips(inputs)
                                                                  : BarPicture(bar, palette),
                          bar};
    if (options.format == "json")
        result.text = JsonText(BarJson(options, inputs, mode, bar));
    else if (options.format == "preview")
        result.text = BarPreview(bar, palette);
    else
        result.text = WriteTables(options, Tables(bar, ChosenLabel(options, "gradient")));
    return result;
}

} // namespace velloran
