#include "export/project_command.h"

#include "core/palette/code_text.h"
#include "core/shortest_decimal.h"
#include "export/format_tables.h"
#include "export/source_header.h"
#include "project/design_choices.h"

namespace velloran {

namespace {

// The options every table shares, after the command's own.
std::vector<std::string> WithTableOptions(const Project& project, int steps,
                                          std::vector<std::string> arguments) {
    const auto add = [&](const char* name, std::string_view value) {
        if (!value.empty())
            arguments.insert(arguments.end(), {name, std::string(value)});
    };
    const OutputSettings& output = project.output;
    const UsedSettings takes = UsedSettingsOf(output);
    add("--steps", std::to_string(steps));
    add("--rule", RuleName(project.rule));
    add("--space", SpaceName(project.space));
    if (project.palette.kind != PaletteChoice::Kind::Beside)
        add("--palette", project.palette.text);
    add("--format", FormatName(output.format));
    add("--label", takes.label ? output.label : "");
    add("--segment", takes.segment ? output.segment : "");
    if (takes.align && output.align)
        arguments.emplace_back("--align");
    if (takes.lower && output.lower)
        arguments.emplace_back("--lower");
    return arguments;
}

} // namespace

std::string StopArgument(const BarStop& stop) {
    std::string text = ColorChoiceText(stop.color);
    if (!stop.position)
        return text;
    // The shortest that reads back the same; fixed, as the command line takes no exponent.
    return text + "@" + FixedText(ShortestDecimal(*stop.position));
}

std::vector<std::string> BarCommandHeader(const Project& project) {
    const BarDesign& bar = project.bar;
    std::vector<std::string> arguments{"gradient"};
    for (const BarStop& stop : bar.stops)
        arguments.push_back(StopArgument(stop));
    if (bar.mirror)
        arguments.emplace_back("--mirror");
    arguments.insert(arguments.end(), {"--mode", std::string(BarModeName(bar.mode))});
    if (bar.mode == BarMode::Interlace)
        arguments.insert(arguments.end(), {"--flicker", std::to_string(bar.flicker)});
    if (bar.mode == BarMode::Pal && bar.above)
        arguments.insert(arguments.end(), {"--above", ColorChoiceText(*bar.above)});
    arguments = WithTableOptions(project, bar.lines, arguments);
    const OutputSettings& output = project.output;
    if (UsedSettingsOf(output).placesBar) {
        if (output.format != OutputFormat::Prg)
            arguments.emplace_back("--routine");
        if (output.rasterLine)
            arguments.insert(arguments.end(),
                             {"--raster-line", std::to_string(*output.rasterLine)});
        arguments.insert(arguments.end(), {"--outside", CodeText(output.outside)});
        if (output.video != VideoSystem::Pal)
            arguments.insert(arguments.end(), {"--video", std::string(VideoName(output.video))});
    }
    return SourceHeader(arguments);
}

std::vector<std::string> FadeCommandHeader(const Project& project) {
    const FadeDesign& fade = project.fade;
    std::vector<std::string> arguments{"fade",
                                       "--to",
                                       ColorChoiceText(fade.to),
                                       "--codes",
                                       CodeListText(fade.codes),
                                       "--layout",
                                       std::string(LayoutName(fade.layout))};
    if (fade.keepHue)
        arguments.emplace_back("--keep-hue");
    return SourceHeader(WithTableOptions(project, fade.steps, arguments));
}

} // namespace velloran
