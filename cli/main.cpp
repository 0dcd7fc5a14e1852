#include "cli/arguments/bar_mode_arguments.h"
#include "cli/arguments/closest_name.h"
#include "cli/arguments/color_argument.h"
#include "cli/arguments/color_stop_argument.h"
#include "cli/arguments/command_inputs.h"
#include "cli/arguments/command_line.h"
#include "cli/arguments/decimal_number.h"
#include "cli/arguments/label_check.h"
#include "cli/arguments/names_of.h"
#include "cli/commands/commands.h"
#include "cli/commands/rules_command.h"
#include "cli/arguments/project_option.h"
#include "cli/exit_status.h"
#include "cli/output/output_places.h"
#include "cli/project/project_options.h"
#include "cli/process_io.h"
#include "core/error.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <iostream>

using namespace velloran;

namespace {

constexpr char Program[] = "velloran-cli";
constexpr char Licence[] = "Copyright (c) 2026 the Velloran developers\nLicense MIT";
constexpr char Commands[] = "gradient, fade, palette, palettes and rules";

// A check whose message is the problem itself; empty when there is none.
CLI::Validator Checking(const std::function<std::string(const std::string&)>& problem) {
    return CLI::Validator([problem](std::string& text) { return problem(text); }, "");
}

CLI::Validator Accepting(bool (*parses)(const std::string&), const std::string& what) {
    return Checking([parses, what](const std::string& text) {
        return parses(text) ? std::string() : "'" + text + "' is not " + what;
    });
}

CLI::Validator OneOf(const std::vector<std::string>& names) {
    return Checking([names, list = CommaList(names)](const std::string& text) {
        return std::ranges::find(names, text) != names.end()
                   ? std::string()
                   : "'" + text + "' is not one of " + list;
    });
}

// Decimal only, so that "016" is 16, and written back plainly for the parser to convert.
CLI::Validator WholeNumber(long least, long most) {
    return CLI::Validator(
        [least, most](std::string& text) {
            const auto value = ParseDecimal(text);
            if (!value)
                return "'" + text + "' is not a whole number";
            if (*value < least || *value > most)
                return text + " is not " + std::to_string(least) + " to " + std::to_string(most);
            text = std::to_string(*value);
            return std::string();
        },
        "");
}

// CLI11's own range check would print its bounds with six decimals.
CLI::Validator NumberBetween(double min, double max) {
    char bounds[64];
    std::snprintf(bounds, sizeof bounds, "a number from %g to %g", min, max);
    const std::string what = bounds;
    return CLI::Validator(
        [min, max, what](std::string& text) {
            double value = 0;
            const bool inRange =
                CLI::detail::lexical_cast(text, value) && value >= min && value <= max;
            return inRange ? std::string() : "'" + text + "' is not " + what;
        },
        what);
}

const CLI::Validator ColorCheck =
    Accepting([](const std::string& text) { return ParseColorArgument(text).has_value(); },
              "a palette code 00-7F or a colour #RRGGBB");
const CLI::Validator StopCheck = Checking([](const std::string& text) {
    const auto stop = ParseColorStop(text);
    const auto* problem = std::get_if<std::string>(&stop);
    return problem ? *problem : std::string();
});
const CLI::Validator CodeListCheck =
    Accepting([](const std::string& text) { return ParseCodeList(text).has_value(); },
              "a list of codes 00-7F and ranges such as 00-0F,71");
const CLI::Validator LabelCheck =
    Checking([](const std::string& text) { return LabelProblem(text); });
const CLI::Validator SegmentCheck =
    Accepting([](const std::string& text) { return IsName(text); }, "a segment name: a letter or _, then letters, digits or _");
// An empty name is a slip, not a choice of the default.
const CLI::Validator FileCheck =
    Accepting([](const std::string& text) { return !text.empty(); }, "a file name");

CLI::Option* AddPaletteOption(CLI::App& command, std::string& palette) {
    return command
        .add_option("--palette", palette,
                    "Palette file or name: " + CommaList(PaletteNames()) +
                        "; a file of that name wins (default: p4palette.pal beside this program)")
        ->type_name("PALETTE")
        ->check(FileCheck);
}

void AddOutputOption(CLI::App& command, std::string& output) {
    command
        .add_option("-o,--output", output,
                    "Writes to this file, whole or not at all, instead of standard output (-); "
                    "a file that would not change is left as it is")
        ->type_name("FILE")
        ->check(FileCheck);
}

// The options that every table-writing command shares; steps and their default differ.
void AddTableOptions(CLI::App& command, TableOptions& options, int defaultSteps) {
    options.steps = defaultSteps;
    command.add_option("--steps", options.steps, "Number of steps, 2 to 401; each gives one entry")
        ->type_name("N")
        ->transform(WholeNumber(2, 401))
        ->capture_default_str();
    command.add_option("--rule", options.rule, "Matching rule (see: velloran-cli rules)")
        ->type_name("RULE")
        ->check(OneOf(RuleNames()))
        ->capture_default_str();
    command
        .add_option("--space", options.space, "Where the steps are interpolated: exact or oklab")
        ->type_name("SPACE")
        ->check(OneOf(SpaceNames()))
        ->capture_default_str();
    AddPaletteOption(command, options.palette);
    command.add_option("--format", options.format, "Output format: " + CommaList(FormatNames()))
        ->type_name("FORMAT")
        ->check(OneOf(FormatNames()))
        ->capture_default_str();
    command
        .add_option("--label", options.label,
                    "Names the table (default: the command's name); tables by step get 0, 1, ... "
                    "appended")
        ->type_name("NAME")
        ->check(LabelCheck);
    command.add_flag("--align", options.align, "Starts every table on a 256-byte page");
    command.add_option("--segment", options.segment, "Puts the tables in this ca65 segment")
        ->type_name("NAME")
        ->check(SegmentCheck);
    command.add_flag("--lower", options.lower, "Writes hex digits in lower case");
    command.add_option("--png", options.png, "Also writes a picture of the result to this file")
        ->type_name("FILE")
        ->check(FileCheck);
    AddOutputOption(command, options.output);
}

// The parser's failures in the program's own words.
std::string ParseFailure(const CLI::ParseError& error, const CLI::App& app, int argc, char** argv) {
    const std::vector<CLI::App*> chosen = app.get_subcommands();
    const CLI::App& command = chosen.empty() ? app : *chosen.front();
    // The parser reports a missing command before a word it does not know.
    if (chosen.empty() && argc > 1 && argv[1][0] != '-')
        return "unknown command '" + std::string(argv[1]) + "'; the commands are " + Commands;
    if (dynamic_cast<const CLI::RequiredError*>(&error)) {
        if (chosen.empty())
            return "no command given; the commands are " + std::string(Commands);
        for (const CLI::Option* option : command.get_options())
            if (option->get_required() && option->count() == 0)
                return command.get_name() + " needs " + option->get_name();
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&error)) {
        const std::vector<std::string> extras = app.remaining(true);
        const auto unknown = std::ranges::find_if(
            extras, [](const std::string& word) { return word.size() > 1 && word[0] == '-'; });
        if (unknown == extras.end())
            return extras.empty() ? error.what() : "unexpected argument '" + extras.front() + "'";
        const std::string name = unknown->substr(0, unknown->find('='));
        std::vector<std::string> names;
        for (const CLI::Option* option : command.get_options())
            for (const std::string& longName : option->get_lnames())
                names.push_back("--" + longName);
        const std::string meant = ClosestName(name, names);
        return "unknown option " + name + (meant.empty() ? "" : "; did you mean " + meant + "?");
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        const std::string what = error.what();
        return what.substr(0, what.find(':')) + " needs a value";
    }
    return error.what();
}

int Run(int argc, char** argv) {
    CLI::App app("Colour gradients and fade tables for the Commodore Plus/4, matched to its "
                 "128-colour palette and written in your assembler's syntax.",
                 Program);
    app.set_version_flag("--version", std::string(Program) + " " VELLORAN_VERSION "\n" + Licence);
    // The manual page is made from this, so it lists every command's options.
    app.set_help_all_flag("--help-all", "Print the help of every command and exit");
    app.require_subcommand(1);
    // As most programs do, a repeated option's last value counts.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    const std::vector<std::string> header = SourceHeader({argv + 1, argv + argc});

    GradientOptions gradient;
    gradient.header = header;
    CLI::App* gradientCommand = app.add_subcommand(
        "gradient", "The palette codes of a gradient through two or more colours, a step an "
                    "entry, nearest or chosen for what a PAL screen shows");
    gradientCommand
        ->add_option("FROM", gradient.from,
                     "Start: a palette code 00-7F or #RRGGBB; any stop may add @ its position in "
                     "percent (06@0)")
        ->type_name("STOP")
        ->required()
        ->check(StopCheck);
    gradientCommand->add_option("TO", gradient.to, "Next stop: the end, unless more follow")
        ->type_name("STOP")
        ->required()
        ->check(StopCheck);
    gradientCommand->add_option("THEN", gradient.then, "Further stops, up to the end")
        ->type_name("STOP")
        ->check(StopCheck);
    gradientCommand->add_flag("--mirror", gradient.mirror,
                              "Runs the stops back again: 06 71 gives 06 71 06");
    gradientCommand
        ->add_option("--mode", gradient.mode,
                     "nearest: each line's nearest code; pal: the codes a PAL delay line shows "
                     "closest; interlace: two frames whose mix comes closest; dither: codes "
                     "that come closest from a viewing distance")
        ->type_name("MODE")
        ->check(OneOf(BarModeNames()))
        ->capture_default_str();
    gradientCommand
        ->add_option("--flicker", gradient.flicker,
                     "interlace: the largest luma difference between the frames, 0 to 255 "
                     "(default " +
                         std::to_string(BarModeOptions{}.flicker) + ")")
        ->type_name("N")
        ->transform(WholeNumber(0, 255));
    gradientCommand
        ->add_option("--above", gradient.above,
                     "pal: the colour above the bar, which the first line mixes with (default: "
                     "the first line's own)")
        ->type_name("COLOUR")
        ->check(ColorCheck);
    AddTableOptions(*gradientCommand, gradient, 20);
    std::string gradientProject;
    AddProjectOption(*gradientCommand, gradientProject);

    FadeOptions fade;
    fade.header = header;
    CLI::App* fadeCommand = app.add_subcommand(
        "fade", "Fade tables: every colour of a list stepped towards one target colour");
    fadeCommand->add_option("--to", fade.to, "Colour to fade towards: a palette code or #RRGGBB")
        ->type_name("COLOUR")
        ->required()
        ->check(ColorCheck);
    fadeCommand
        ->add_option("--codes", fade.codes,
                     "Colours to fade: codes and ranges such as 00-0F,71 (default 00-7F, all)")
        ->type_name("LIST")
        ->check(CodeListCheck);
    fadeCommand
        ->add_option("--layout", fade.layout,
                     "by-step: a 128-byte table per step, indexed by colour code; by-colour: a "
                     "row of steps per colour")
        ->type_name("LAYOUT")
        ->check(OneOf(LayoutNames()))
        ->capture_default_str();
    fadeCommand->add_flag("--keep-hue", fade.keepHue,
                          "Matches each colour's steps only among its own hue and black: a fade "
                          "that changes only the luminance");
    AddTableOptions(*fadeCommand, fade, 8);
    std::string fadeProject;
    AddProjectOption(*fadeCommand, fadeProject);

    PaletteOptions palette;
    CLI::App* paletteCommand = app.add_subcommand(
        "palette", "Writes a palette (a file, a name or the TED colour model) in "
                   "a file format, or compares two palettes");
    CLI::Option* paletteOption = AddPaletteOption(*paletteCommand, palette.palette);
    CLI::Option* formatOption =
        paletteCommand
            ->add_option("--format", palette.format,
                         "Palette format to write, needed unless comparing: " +
                             CommaList(PaletteFormatNames()))
            ->type_name("FORMAT")
            ->check(OneOf(PaletteFormatNames()));
    CLI::Option* modelOption =
        paletteCommand
            ->add_option("--model", palette.model,
                         "Makes the palette from the TED colour model instead of reading one")
            ->type_name("ted")
            ->check(OneOf({"ted"}))
            ->excludes(paletteOption);
    const auto addModelOption = [&](const char* name, double& value, const char* help, double min,
                                    double max) {
        paletteCommand->add_option(name, value, help)
            ->check(NumberBetween(min, max))
            ->capture_default_str()
            ->needs(modelOption);
    };
    addModelOption("--saturation", palette.ted.saturation, "TED model: chroma amplitude", 0, 100);
    addModelOption("--contrast", palette.ted.contrast, "TED model: scales luma and chroma", 0, 3);
    addModelOption("--brightness", palette.ted.brightness, "TED model: added to every luma", -100,
                   100);
    addModelOption("--gamma-in", palette.ted.gammaIn, "TED model: the signal's gamma", 1, 4);
    addModelOption("--gamma-out", palette.ted.gammaOut, "TED model: the monitor's gamma", 1, 4);
    paletteCommand
        ->add_option("--compare", palette.compare,
                     "Compares two palettes (files or names) in dE00 instead of writing one")
        ->expected(2)
        ->type_name("PALETTE")
        ->excludes(paletteOption)
        ->excludes(formatOption)
        ->excludes(modelOption);
    AddOutputOption(*paletteCommand, palette.output);

    CLI::App* rulesCommand = app.add_subcommand("rules", "Lists the matching rules");
    CLI::App* palettesCommand = app.add_subcommand(
        "palettes", "Lists the named palettes: name, distinct colours, description");

    try {
        app.parse(argc, argv);
        if (*gradientCommand) {
            RefuseOutputOverInput({{"--output", gradient.output}, {"--png", gradient.png}},
                                  {{"the project", gradientProject}});
            RunGradientCommand(GradientRunOptions(gradientProject, gradient));
        } else if (*fadeCommand) {
            RefuseOutputOverInput({{"--output", fade.output}, {"--png", fade.png}},
                                  {{"the project", fadeProject}});
            RunFadeCommand(FadeRunOptions(fadeProject, fade));
        } else if (*paletteCommand) {
            RunPaletteCommand(palette);
        } else if (*rulesCommand) {
            RunRulesCommand();
        } else if (*palettesCommand) {
            RunPalettesCommand();
        }
    } catch (const CLI::ParseError& e) {
        // --help and --version end parsing too, successfully.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return app.exit(e);
        std::cerr << Program << ": " << ParseFailure(e, app, argc, argv) << '\n';
        return ExitStatus::Usage;
    }
    return ExitStatus::Success;
}

} // namespace

int main(int argc, char** argv) {
    WriteStandardStreamsAsBytes();
    std::vector<std::string> arguments = Utf8Arguments(argc, argv);
    std::vector<char*> pointers;
    pointers.reserve(arguments.size());
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    try {
        return Run(static_cast<int>(pointers.size()), pointers.data());
    } catch (const ExitError& e) {
        std::cerr << Program << ": " << e.what() << '\n';
        return e.code();
    } catch (const std::exception& e) {
        std::cerr << Program << ": " << e.what() << '\n';
        return ExitStatus::Failure;
    }
}
