#include "cli/project/project_options.h"

#include <charconv>

namespace velloran {

namespace {

void SetTableOptions(const Project& project, TableOptions& options) {
    options.rule = project.rule;
    options.space = project.space;
    options.palette = project.palette;
    options.format = project.format;
    options.label = project.label;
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
    SetTableOptions(project, options);
    options.steps = project.lines;
    options.from = StopArgument(project.stops[0]);
    options.to = StopArgument(project.stops[1]);
    for (std::size_t i = 2; i < project.stops.size(); ++i)
        options.then.push_back(StopArgument(project.stops[i]));
    options.mirror = project.mirror;
    options.mode = project.mode;
    if (project.mode == "interlace")
        options.flicker = project.flicker;
    if (project.mode == "pal")
        options.above = project.above;
    return options;
}

FadeOptions ProjectFadeOptions(const Project& project) {
    FadeOptions options;
    SetTableOptions(project, options);
    options.steps = project.fadeSteps;
    options.to = project.fadeTo;
    options.codes = project.fadeCodes;
    options.layout = project.fadeLayout;
    options.align = project.align;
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
