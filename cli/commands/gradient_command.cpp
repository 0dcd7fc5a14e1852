#include "cli/arguments/color_stop_argument.h"
#include "cli/arguments/command_inputs.h"
#include "cli/arguments/default_palette_warning.h"
#include "cli/arguments/option_parsing.h"
#include "cli/arguments/project_option.h"
#include "cli/commands/commands.h"
#include "core/raster/video_system.h"
#include "export/design_output.h"
#include "export/format_tables.h"
#include "export/output_error.h"
#include "export/project_command.h"
#include "project/bar_lines.h"
#include "project/design_choices.h"
#include "project/names_of.h"

#include <variant>

namespace velloran {

namespace {

// Throws CLI::ValidationError naming the first stop that is not one.
std::vector<BarStop> TypedStops(const std::string& from, const std::string& to,
                                const std::vector<std::string>& then) {
    std::vector<std::pair<const char*, const std::string*>> typed{{"FROM", &from}, {"TO", &to}};
    for (const std::string& text : then)
        typed.emplace_back("THEN", &text);
    std::vector<BarStop> stops;
    for (const auto& [name, text] : typed) {
        auto parsed = ParseColorStop(*text);
        if (const auto* problem = std::get_if<std::string>(&parsed))
            throw CLI::ValidationError(name, *problem);
        stops.push_back(std::get<BarStop>(parsed));
    }
    return stops;
}

// The options that only go with one mode, given with another. The project reader checks its own.
void CheckModeOptions(const BarDesign& bar, MatchMethod rule, const CLI::App& command) {
    if (const std::string problem = ModeRuleProblem(bar.mode, rule); !problem.empty())
        throw CLI::ValidationError("--rule", problem);
    if (command.count("--above") && bar.mode != BarMode::Pal)
        throw CLI::ValidationError("--above",
                                   "only the pal mode mixes with the line above the bar");
    if (command.count("--flicker") && bar.mode != BarMode::Interlace)
        throw CLI::ValidationError("--flicker", "only the interlace mode has a flicker limit");
}

// The program's options, given where no program is made. The project reader checks its own.
void CheckProgramOptions(const OutputSettings& output, const CLI::App& command) {
    if (UsedSettingsOf(output).placesBar)
        return;
    for (const char* option : {"--raster-line", "--outside", "--video"})
        if (command.count(option))
            throw CLI::ValidationError(option, "only a program places the bar: --format prg, or "
                                               "--routine with " +
                                                   CommaList(RoutineFormatNames()));
}

void Run(const TableCommand& command) {
    CheckOutputFiles(command.project.output.format, command.files,
                     PaletteFile(command.project.palette, command.folder));
    WarnOfDefaultPaletteLayout(command.project.palette);
    const TPalette palette = LoadChosenPalette(command.project.palette, command.folder);
    PreparedBarPalette prepared;
    const BarLines bar = ComputeBar(command.project, palette, prepared).value();
    WriteResults(
        BarOutput(command.project, bar, palette, command.header),
        [&] { return BarOutputPicture(command.project, bar, palette); }, command.files);
}

} // namespace

CLI::App* AddGradientCommand(CLI::App& app, GradientArguments& arguments) {
    Project& gradient = arguments.project;
    gradient.bar.lines = 20;
    CLI::App* gradientCommand = app.add_subcommand(
        "gradient", "The palette codes of a gradient through two or more colours, a step an "
                    "entry, nearest or chosen for what a PAL screen shows");
    gradientCommand
        ->add_option("FROM", arguments.from,
                     "Start: a palette code 00-7F or #RRGGBB; any stop may add @ its position in "
                     "percent (06@0)")
        ->type_name("STOP")
        ->required();
    gradientCommand->add_option("TO", arguments.to, "Next stop: the end, unless more follow")
        ->type_name("STOP")
        ->required();
    gradientCommand->add_option("THEN", arguments.then, "Further stops, up to the end")
        ->type_name("STOP");
    gradientCommand->add_flag("--mirror", gradient.bar.mirror,
                              "Runs the bar back again, line i as line N-1-i: the stops span its "
                              "first half, so 06 71 gives 06 ... 71 ... 06");
    AddParsed(*gradientCommand, "--mode",
              ParsedInto(gradient.bar.mode, FindBarMode, OneOf(BarModeNames())),
              "nearest: each line's nearest code; pal: the codes a PAL delay line shows "
              "closest; interlace: two frames whose mix comes closest; dither: codes "
              "that come closest from a viewing distance")
        ->type_name("MODE")
        ->default_str(std::string(BarModeName(gradient.bar.mode)));
    gradientCommand
        ->add_option("--flicker", gradient.bar.flicker,
                     "interlace: the largest luma difference between the frames, 0 to 255 "
                     "(default " +
                         std::to_string(gradient.bar.flicker) + ")")
        ->type_name("N")
        ->transform(WholeNumber(0, 255));
    AddParsed(*gradientCommand, "--above",
              ParsedInto(gradient.bar.above, ParseColorChoice, ColorWhat),
              "pal: the colour above the bar, which the first line mixes with (default: "
              "the first line's own)")
        ->type_name("COLOUR");
    AddTableOptions(*gradientCommand, gradient, gradient.bar.lines, arguments.files,
                    FormatNames());
    gradientCommand->add_flag("--routine", gradient.output.routine,
                              "With " + CommaList(RoutineFormatNames()) +
                                  ": the raster routine that shows the bar, around its tables");
    gradientCommand
        ->add_option_function<int>(
            "--raster-line", [&gradient](int line) { gradient.output.rasterLine = line; },
            "prg or --routine: the raster line of the bar's first line, 0 to 311 on PAL, 0 to 261 "
            "on NTSC (default: the bar centred on the lines the screen shows)")
        ->type_name("N")
        ->transform(WholeNumber(0, FrameOf(VideoSystem::Pal).lines - 1));
    AddParsed(*gradientCommand, "--outside",
              ParsedInto(gradient.output.outside, ParseCode, "a palette code 00-7F"),
              "prg or --routine: the colour of every line outside the bar, a palette code "
              "(default 00)")
        ->type_name("CODE");
    AddParsed(*gradientCommand, "--video",
              ParsedInto(gradient.output.video, FindVideo, OneOf(VideoNames())),
              "prg or --routine: the television system of the Plus/4 that runs the program, "
              "pal or ntsc (default pal)")
        ->type_name("SYSTEM");
    AddProjectOption(*gradientCommand, arguments.projectFile);
    return gradientCommand;
}

void RunGradientCommand(const GradientArguments& arguments, const CLI::App& command,
                        const std::vector<std::string>& header) {
    Project typed = arguments.project;
    if (arguments.projectFile.empty()) {
        typed.bar.stops =
            BarStops::From(TypedStops(arguments.from, arguments.to, arguments.then)).value();
        CheckModeOptions(typed.bar, typed.rule, command);
        CheckFormatSettings(typed.output);
        CheckProgramOptions(typed.output, command);
    }
    try {
        Run(CommandFor(typed, arguments, header, BarCommandHeader));
    } catch (const OutputError& e) {
        throw Named(e, arguments.projectFile);
    }
}

} // namespace velloran
