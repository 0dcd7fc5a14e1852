#include "cli/arguments/bar_mode_arguments.h"
#include "cli/arguments/color_argument.h"
#include "cli/arguments/color_stop_argument.h"
#include "cli/arguments/command_inputs.h"
#include "cli/arguments/option_values.h"
#include "cli/arguments/project_option.h"
#include "cli/commands/commands.h"
#include "cli/exit_status.h"
#include "cli/project/project_options.h"
#include "core/error.h"
#include "core/palette/palette_formats.h"

#include <CLI/CLI.hpp>
#include <iostream>

using namespace velloran;

namespace {

constexpr char Program[] = "velloran-cli";

CLI::Validator Accepting(bool (*parses)(const std::string&), const std::string& what) {
    return CLI::Validator(
        [parses, what](std::string& text) {
            return parses(text) ? std::string() : "'" + text + "' is not " + what;
        },
        what);
}

const CLI::Validator ColorCheck =
    Accepting([](const std::string& text) { return ParseColorArgument(text).has_value(); },
              "a palette code 00-7F or a colour #RRGGBB");
const CLI::Validator LabelCheck = Accepting([](const std::string& text) { return IsLabel(text); },
                                            "a label: a letter or _, then letters, digits or _");
const CLI::Validator StopCheck(
    [](std::string& text) {
        const auto stop = ParseColorStop(text);
        const auto* problem = std::get_if<std::string>(&stop);
        return problem ? *problem : std::string();
    },
    "a palette code 00-7F or a colour #RRGGBB, optionally @ a position 0-100");
const CLI::Validator FlickerCheck = Accepting(
    [](const std::string& text) {
        return !text.empty() && text.size() <= 3 &&
               text.find_first_not_of("0123456789") == text.npos && std::stoi(text) <= 255;
    },
    "a whole number 0-255");
const CLI::Validator CodeListCheck =
    Accepting([](const std::string& text) { return ParseCodeList(text).has_value(); },
              "a list of codes 00-7F and ranges such as 00-0F,71");

// The options that every table-writing command shares; steps and their default differ.
void AddTableOptions(CLI::App& command, TableOptions& options, int defaultSteps) {
    options.steps = defaultSteps;
    command.add_option("--steps", options.steps, "Number of steps; each gives one entry")
        ->check(CLI::Range(2, 401))
        ->capture_default_str();
    command.add_option("--rule", options.rule, "Matching rule (see: velloran-cli rules)")
        ->check(CLI::IsMember(RuleNames()))
        ->capture_default_str();
    command.add_option("--space", options.space, "Where the steps are interpolated")
        ->check(CLI::IsMember(SpaceNames()))
        ->capture_default_str();
    command.add_option("--palette", options.palette,
                       "Palette file (default: p4palette.pal beside this program)");
    command.add_option("--format", options.format, "Output format")
        ->check(CLI::IsMember(FormatNames()))
        ->capture_default_str();
    command
        .add_option("--label", options.label,
                    "Names the table in the format's label syntax (by-step tables get 0, 1, "
                    "... appended)")
        ->check(LabelCheck);
    command.add_option("--png", options.png, "Also writes a picture of the result to this file");
    command.add_option("-o,--output", options.output,
                       "Writes to this file, whole or not at all, instead of standard output");
}

int Run(int argc, char** argv) {
    CLI::App app("Colour gradients and fade tables for the Commodore Plus/4, matched to its "
                 "128-colour palette and written in your assembler's syntax.",
                 Program);
    app.set_version_flag("--version", std::string(Program) + " " VELLORAN_VERSION);
    // The manual page is made from this, so it lists every command's options.
    app.set_help_all_flag("--help-all", "Print the help of every command and exit");
    app.require_subcommand(1);

    GradientOptions gradient;
    CLI::App* gradientCommand = app.add_subcommand(
        "gradient", "The palette codes of a gradient through two or more colours, as the window "
                    "gives them or chosen for what a PAL screen shows");
    gradientCommand
        ->add_option("FROM", gradient.from,
                     "Start of the gradient; any stop may add @ its position in percent (00@0)")
        ->required()
        ->check(StopCheck);
    gradientCommand->add_option("TO", gradient.to, "Next stop: the end, unless more follow")
        ->required()
        ->check(StopCheck);
    gradientCommand->add_option("THEN", gradient.then, "Further stops, up to the end")
        ->check(StopCheck);
    gradientCommand->add_flag("--mirror", gradient.mirror,
                              "Runs the stops back again: 06 71 gives 06 71 06");
    gradientCommand
        ->add_option("--mode", gradient.mode,
                     "nearest: each line's nearest code; pal: the codes a PAL delay line shows "
                     "closest; interlace: two frames whose mix comes closest; dither: codes "
                     "that come closest from a viewing distance")
        ->check(CLI::IsMember(BarModeNames()))
        ->capture_default_str();
    gradientCommand
        ->add_option("--flicker", gradient.flicker,
                     "interlace: the largest luma difference between the frames (default " +
                         std::to_string(BarModeOptions{}.flicker) + ")")
        ->check(FlickerCheck);
    gradientCommand
        ->add_option("--above", gradient.above,
                     "pal: the colour above the bar, which the first line mixes with (default: "
                     "the first line's own)")
        ->check(ColorCheck);
    AddTableOptions(*gradientCommand, gradient, 20);
    std::string gradientProject;
    AddProjectOption(*gradientCommand, gradientProject);

    FadeOptions fade;
    CLI::App* fadeCommand = app.add_subcommand(
        "fade", "Fade tables: every colour of a list stepped towards one target colour");
    fadeCommand->add_option("--to", fade.to, "Colour to fade towards")
        ->required()
        ->check(ColorCheck);
    fadeCommand->add_option("--codes", fade.codes, "Colours to fade")
        ->check(CodeListCheck)
        ->capture_default_str();
    fadeCommand
        ->add_option("--layout", fade.layout,
                     "by-step: a 128-byte table per step, indexed by colour code; by-colour: a "
                     "row of steps per colour")
        ->check(CLI::IsMember(LayoutNames()))
        ->capture_default_str();
    fadeCommand->add_flag("--align", fade.align, "Starts every table on a 256-byte page");
    AddTableOptions(*fadeCommand, fade, 8);
    std::string fadeProject;
    AddProjectOption(*fadeCommand, fadeProject);

    PaletteOptions palette;
    CLI::App* paletteCommand =
        app.add_subcommand("palette", "Writes the palette in another file format");
    paletteCommand->add_option("--palette", palette.palette,
                               "Palette file (default: p4palette.pal beside this program)");
    std::vector<std::string> paletteFormats;
    for (const PaletteFormatInfo& format : PaletteFormats())
        paletteFormats.emplace_back(format.name);
    paletteCommand->add_option("--format", palette.format, "Palette format to write")
        ->required()
        ->check(CLI::IsMember(paletteFormats));
    paletteCommand->add_option(
        "-o,--output", palette.output,
        "Writes to this file, whole or not at all, instead of standard output");

    CLI::App* rulesCommand = app.add_subcommand("rules", "Lists the matching rules");

    try {
        app.parse(argc, argv);
        if (*gradientCommand)
            RunGradientCommand(GradientRunOptions(gradientProject, gradient));
        else if (*fadeCommand)
            RunFadeCommand(FadeRunOptions(fadeProject, fade));
        else if (*paletteCommand)
            RunPaletteCommand(palette);
        else if (*rulesCommand)
            RunRulesCommand();
    } catch (const CLI::ParseError& e) {
        // --help and --version end parsing too, successfully.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return app.exit(e);
        // The parser reports a missing command before a word it does not know.
        if (app.get_subcommands().empty() && argc > 1 && argv[1][0] != '-')
            std::cerr << Program << ": unknown command '" << argv[1]
                      << "'; the commands are gradient, fade, palette and rules\n";
        else
            std::cerr << Program << ": " << e.what() << '\n';
        return ExitStatus::Usage;
    }
    return ExitStatus::Success;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << Program << ": " << e.what() << '\n';
        return ExitStatus::Failure;
    }
}
