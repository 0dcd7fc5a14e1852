#include "cli/project/project_options.h"

#include "cli/arguments/command_inputs.h"
#include "cli/arguments/command_line.h"

#include <charconv>

namespace velloran {

namespace {

// The options every table shares, and the header of a source file: the command line that gives
// the same output without the project.
void SetTableOptions(const Project& project, TableOptions& options,
                     std::vector<std::string> arguments) {
    options.rule = project.rule;
    options.space = project.space;
    options.palette = project.palette;
    options.format = project.format;
    // A project keeps the options its format cannot use for when the format changes back.
    const FormatOptions takes = OptionsOf(project.format);
    options.label = takes.label ? project.label : "";
    options.align = takes.align && project.align;
    options.segment = takes.segment ? project.segment : "";
    options.lower = takes.lower && project.lower;
    const auto add = [&](const char* name, const std::string& value) {
        if (!value.empty())
            arguments.insert(arguments.end(), {name, value});
    };
    add("--steps", std::to_string(options.steps));
    add("--rule", options.rule);
    add("--space", options.space);
    add("--palette", options.palette);
    add("--format", options.format);
    add("--label", options.label);
    add("--segment", options.segment);
    if (options.align)
        arguments.emplace_back("--align");
    if (options.lower)
        arguments.emplace_back("--lower");
    options.header = SourceHeader(arguments);
}

template <typename Options> Options WithFiles(Options options, const TableOptions& given) {
    options.png = given.png;
    options.output = given.output;
    return options;
}

std::string StopArgument(const ProjectStop& stop) {
    // The shortest text that reads back as the same number, so the entry does not move.
    char position[32];
    const auto end = std::to_chars(std::begin(position), std::end(position), stop.position).ptr;
    return stop.color + "@" + std::string(position, end);
}

} // namespace

GradientOptions ProjectGradientOptions(const Project& project) {
    GradientOptions options;
    options.steps = project.lines;
    options.from = StopArgument(project.stops[0]);
    options.to = StopArgument(project.stops[1]);
    for (std::size_t i = 2; i < project.stops.size(); ++i)
        options.then.push_back(StopArgument(project.stops[i]));
    options.mirror = project.mirror;
    options.mode = project.mode;
    std::vector<std::string> arguments{"gradient", options.from, options.to};
    arguments.insert(arguments.end(), options.then.begin(), options.then.end());
    if (options.mirror)
        arguments.emplace_back("--mirror");
    arguments.insert(arguments.end(), {"--mode", options.mode});
    if (project.mode == "interlace") {
        options.flicker = project.flicker;
        arguments.insert(arguments.end(), {"--flicker", std::to_string(project.flicker)});
    }
    if (project.mode == "pal" && !project.above.empty()) {
        options.above = project.above;
        arguments.insert(arguments.end(), {"--above", project.above});
    }
    SetTableOptions(project, options, arguments);
    return options;
}

FadeOptions ProjectFadeOptions(const Project& project) {
    FadeOptions options;
    options.steps = project.fadeSteps;
    options.to = project.fadeTo;
    options.codes = project.fadeCodes;
    options.layout = project.fadeLayout;
    options.keepHue = project.fadeKeepHue;
    std::vector<std::string> arguments{"fade",        "--to",     options.to,    "--codes",
                                       options.codes, "--layout", options.layout};
    if (options.keepHue)
        arguments.emplace_back("--keep-hue");
    SetTableOptions(project, options, arguments);
    return options;
}

GradientOptions GradientRunOptions(const std::string& project, const GradientOptions& given) {
    return project.empty() ? given
                           : WithFiles(ProjectGradientOptions(ReadProjectFile(project)), given);
}

FadeOptions FadeRunOptions(const std::string& project, const FadeOptions& given) {
    return project.empty() ? given : WithFiles(ProjectFadeOptions(ReadProjectFile(project)), given);
}

} // namespace velloran
