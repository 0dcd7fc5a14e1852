#include "cli/arguments/closest_name.h"
#include "cli/arguments/color_stop_argument.h"
#include "cli/arguments/command_inputs.h"
#include "cli/arguments/decimal_number.h"
#include "cli/arguments/help_format.h"
#include "cli/arguments/project_option.h"
#include "cli/commands/commands.h"
#include "cli/commands/rules_command.h"
#include "cli/exit_status.h"
#include "cli/output/output_places.h"
#include "cli/process_io.h"
#include "core/error.h"
#include "core/gradient/fade_table.h"
#include "core/matching/match_rules.h"
#include "core/palette/palette_formats.h"
#include "core/raster/pal_raster_lines.h"
#include "core/utf8_path.h"
#include "export/format_tables.h"
#include "export/output_error.h"
#include "export/project_command.h"
#include "export/source_header.h"
#include "project/design_choices.h"
#include "project/label_check.h"
#include "project/names_of.h"
#include "project/project_file.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <new>

using namespace velloran;

namespace {

constexpr char Program[] = "velloran-cli";
// Copyright and licence apart, so that the manual page, made from this, keeps them apart too.
constexpr char Licence[] = "Copyright (c) 2026 the Velloran developers\n\nLicense MIT";
constexpr char Commands[] = "gradient, fade, palette, palettes and rules";

// A check whose message is the problem itself; empty when there is none.
CLI::Validator Checking(const std::function<std::string(const std::string&)>& problem) {
    return CLI::Validator([problem](std::string& text) { return problem(text); }, "");
}

// Takes an option's text into its typed value, or says what is wrong with it.
using Take = std::function<std::string(const std::string& text)>;

// Each option's text is parsed here, once, into the design it stands for.
CLI::Option* AddParsed(CLI::App& command, const std::string& name, const Take& take,
                       const std::string& help) {
    return command.add_option_function<std::string>(
        name,
        [name, take](const std::string& text) {
            if (const std::string problem = take(text); !problem.empty())
                throw CLI::ValidationError(name, problem);
        },
        help);
}

// A value that find reads from its text, nullopt for a text that is not what.
template <typename Value, typename Find>
Take Into(Value& value, Find find, const std::string& what) {
    return [&value, find, what](const std::string& text) {
        const auto found = find(text);
        if (!found)
            return "'" + text + "' is not " + what;
        value = *found; // NOLINT(bugprone-optional-value-conversion): Value may be optional too
        return std::string();
    };
}

std::string OneOf(const std::vector<std::string>& names) {
    return "one of " + CommaList(names);
}

const std::string ColorWhat = "a palette code 00-7F or a colour #RRGGBB";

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

// CLI11's own range check would print its bounds with six decimals. The help gives the range.
CLI::Validator NumberBetween(double min, double max) {
    char bounds[64];
    std::snprintf(bounds, sizeof bounds, "a number from %g to %g", min, max);
    const std::string what = bounds;
    return CLI::Validator(
        [min, max, what](std::string& text) {
            const std::optional<double> value = ParseDecimalNumber(text);
            return value && *value >= min && *value <= max ? std::string()
                                                           : "'" + text + "' is not " + what;
        },
        "");
}

const CLI::Validator LabelCheck =
    Checking([](const std::string& text) { return LabelProblem(text); });
const CLI::Validator SegmentCheck =
    Checking([](const std::string& text) { return SegmentProblem(text); });
// An empty name is a slip, not a choice of the default.
const CLI::Validator FileCheck = Checking(
    [](const std::string& text) { return text.empty() ? "'' is not a file name" : std::string(); });

CLI::Option* AddPaletteOption(CLI::App& command, PaletteChoice& palette) {
    return AddParsed(
               command, "--palette",
               [&palette](const std::string& text) {
                   if (text.empty())
                       return std::string("'' is not a file name");
                   palette = PaletteArgument(text);
                   return std::string();
               },
               "Palette file or name: " + CommaList(PaletteNames()) +
                   "; a file of that name wins (default: p4palette.pal beside this program)")
        ->type_name("PALETTE");
}

void AddOutputOption(CLI::App& command, std::string& output) {
    command
        .add_option("-o,--output", output,
                    "Writes to this file, whole or not at all, instead of standard output (-); "
                    "a file that would not change is left as it is")
        ->type_name("FILE")
        ->check(FileCheck)
        ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
}

// The options that every table-writing command shares; steps holds the default steps.
void AddTableOptions(CLI::App& command, Project& project, int& steps, OutputFiles& files) {
    command.add_option("--steps", steps, "Number of steps, 2 to 401; each gives one entry")
        ->type_name("N")
        ->transform(WholeNumber(2, 401))
        ->capture_default_str();
    AddParsed(command, "--rule", Into(project.rule, FindMatchRule, OneOf(RuleNames())),
              "Matching rule (see: velloran-cli rules)")
        ->type_name("RULE")
        ->default_str(std::string(RuleName(project.rule)));
    AddParsed(command, "--space", Into(project.space, FindSpace, OneOf(SpaceNames())),
              "Where the steps are interpolated: exact or oklab")
        ->type_name("SPACE")
        ->default_str(std::string(SpaceName(project.space)));
    AddPaletteOption(command, project.palette);
    AddParsed(command, "--format", Into(project.output.format, FindFormat, OneOf(FormatNames())),
              "Output format: " + CommaList(FormatNames()))
        ->type_name("FORMAT")
        ->default_str(std::string(FormatName(project.output.format)));
    command
        .add_option("--label", project.output.label,
                    "Names the table (default: the command's name); tables by step get 0, 1, ... "
                    "appended")
        ->type_name("NAME")
        ->check(LabelCheck);
    command.add_flag("--align", project.output.align, "Starts every table on a 256-byte page");
    command.add_option("--segment", project.output.segment, "Puts the tables in this ca65 segment")
        ->type_name("NAME")
        ->check(SegmentCheck);
    command.add_flag("--lower", project.output.lower, "Writes hex digits in lower case");
    command.add_option("--png", files.png, "Also writes a picture of the result to this file")
        ->type_name("FILE")
        ->check(FileCheck)
        ->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    AddOutputOption(command, files.output);
}

// The arguments without -o and --png and their files: where the outputs go is not what made them,
// and the same command writes the same table to a file as to standard output, with a picture
// anywhere or none.
std::vector<std::string> WithoutOutput(const std::vector<std::string>& arguments) {
    std::vector<std::string> kept;
    for (auto word = arguments.begin(); word != arguments.end(); ++word) {
        if (*word == "--") {
            kept.insert(kept.end(), word, arguments.end());
            break;
        }
        if (*word == "-o" || *word == "--output" || *word == "--png")
            word += word + 1 != arguments.end();
        else if (!word->starts_with("-o") && !word->starts_with("--output=") &&
                 !word->starts_with("--png="))
            kept.push_back(*word);
    }
    return kept;
}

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
    if (TakesOf(output).raster)
        return;
    for (const char* option : {"--raster-line", "--outside"})
        if (command.count(option))
            throw CLI::ValidationError(option, "only a program places the bar: --format prg, or "
                                               "--routine with " +
                                                   CommaList(RoutineFormatNames()));
}

// What a table command runs with: the design typed, or the project named.
TableCommand CommandFor(const std::string& project, const Project& typed,
                        const std::vector<std::string>& header, const OutputFiles& files,
                        std::vector<std::string> (*projectHeader)(const Project&)) {
    if (project.empty())
        return {typed, {}, header, files};
    RefuseOutputOverInput({{"--output", files.output}, {"--png", files.png}},
                          {{"the project", project}});
    const std::filesystem::path path = PathFromUtf8(project);
    Project read = ReadProjectFile(path);
    std::vector<std::string> made = projectHeader(read);
    return {std::move(read), path.parent_path(), std::move(made), files};
}

// An error of the output stage, named as the user gave what makes it: by the options typed, or
// by the project's file and keys.
OutputError Named(const OutputError& error, const std::string& project) {
    using Setting = OutputError::Setting;
    const auto name = [&](Setting setting) {
        switch (setting) {
        case Setting::RasterLine:
            return project.empty() ? "--raster-line" : "output.rasterLine";
        case Setting::Lines:
            return project.empty() ? "--steps" : "bar.lines";
        case Setting::Format:
            break;
        }
        return project.empty() ? "--format" : "output.format";
    };
    std::string named = project.empty() ? "" : project + ": ";
    for (std::size_t i = 0; i < error.settings().size(); ++i)
        named += (i == 0 ? "" : ", ") + std::string(name(error.settings()[i]));
    if (!error.settings().empty())
        named += ": ";
    return {error.kind(), named + error.what(), error.settings()};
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
        // The command's own option, given before the command: the words before it go after it.
        const auto commandAt = std::find(argv + 1, argv + argc, command.get_name());
        if (std::find(names.begin(), names.end(), name) != names.end() &&
            commandAt != argv + argc && std::find(argv + 1, commandAt, *unknown) != commandAt) {
            std::vector<std::string> words{command.get_name()};
            words.insert(words.end(), commandAt + 1, argv + argc);
            words.insert(words.end(), argv + 1, commandAt);
            return name + " belongs after the command: " + Program + " " + CommandWords(words);
        }
        const std::string meant = ClosestName(name, names);
        return "unknown option " + name + (meant.empty() ? "" : "; did you mean " + meant + "?");
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error)) {
        const std::string what = error.what();
        const std::string name = what.substr(0, what.find(':'));
        // Files and the palettes compared are not options whose last value may count: which
        // one was meant is anybody's guess.
        if (name == "--compare")
            return name + ": needs two palettes, A and B";
        const CLI::Option* option = command.get_option_no_throw(name);
        if (option && option->count() > std::size_t(option->get_items_expected_max()))
            return name + " is given more than once";
        return name + " needs a value";
    }
    return error.what();
}

int Run(int argc, char** argv) {
    CLI::App app("Colour gradients and fade tables for the Commodore Plus/4, matched to its "
                 "128-colour palette and written in your assembler's syntax.",
                 Program);
    const std::string version = std::string(Program) + " " VELLORAN_VERSION "\n" + Licence;
    app.set_version_flag("--version", version);
    // Before the commands, which take it over.
    app.formatter(std::make_shared<HelpFormat>());
    // The manual page is made from this, so it lists every command's options.
    app.set_help_all_flag("--help-all", "Print the help of every command and exit");
    app.require_subcommand(1);
    // As most programs do, a repeated option's last value counts.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    const std::vector<std::string> header = SourceHeader(WithoutOutput({argv + 1, argv + argc}));

    // The stops as typed, FROM, TO, then THEN, read once the whole line is parsed: a misspelt
    // option's value would otherwise be read as a stop, and its message hide the misspelling.
    std::string from, to;
    std::vector<std::string> then;
    Project gradient;
    gradient.bar.lines = 20;
    OutputFiles gradientFiles;
    CLI::App* gradientCommand = app.add_subcommand(
        "gradient", "The palette codes of a gradient through two or more colours, a step an "
                    "entry, nearest or chosen for what a PAL screen shows");
    gradientCommand
        ->add_option("FROM", from,
                     "Start: a palette code 00-7F or #RRGGBB; any stop may add @ its position in "
                     "percent (06@0)")
        ->type_name("STOP")
        ->required();
    gradientCommand->add_option("TO", to, "Next stop: the end, unless more follow")
        ->type_name("STOP")
        ->required();
    gradientCommand->add_option("THEN", then, "Further stops, up to the end")->type_name("STOP");
    gradientCommand->add_flag("--mirror", gradient.bar.mirror,
                              "Runs the bar back again, line i as line N-1-i: the stops span its "
                              "first half, so 06 71 gives 06 ... 71 ... 06");
    AddParsed(*gradientCommand, "--mode",
              Into(gradient.bar.mode, FindBarMode, OneOf(BarModeNames())),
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
    AddParsed(*gradientCommand, "--above", Into(gradient.bar.above, ParseColorChoice, ColorWhat),
              "pal: the colour above the bar, which the first line mixes with (default: "
              "the first line's own)")
        ->type_name("COLOUR");
    AddTableOptions(*gradientCommand, gradient, gradient.bar.lines, gradientFiles);
    gradientCommand->add_flag("--routine", gradient.output.routine,
                              "With " + CommaList(RoutineFormatNames()) +
                                  ": the raster routine that shows the bar, around its tables");
    gradientCommand
        ->add_option_function<int>(
            "--raster-line", [&gradient](int line) { gradient.output.rasterLine = line; },
            "prg or --routine: the raster line of the bar's first line, 0 to 311 (default: the "
            "bar centred on the lines a PAL screen shows)")
        ->type_name("N")
        ->transform(WholeNumber(0, PalRasterLines - 1));
    AddParsed(*gradientCommand, "--outside",
              Into(gradient.output.outside, ParseCode, "a palette code 00-7F"),
              "prg or --routine: the colour of every line outside the bar, a palette code "
              "(default 00)")
        ->type_name("CODE");
    std::string gradientProject;
    AddProjectOption(*gradientCommand, gradientProject);

    Project fade;
    OutputFiles fadeFiles;
    CLI::App* fadeCommand = app.add_subcommand(
        "fade", "Fade tables: every colour of a list stepped towards one target colour");
    AddParsed(*fadeCommand, "--to", Into(fade.fade.to, ParseColorChoice, ColorWhat),
              "Colour to fade towards: a palette code or #RRGGBB")
        ->type_name("COLOUR")
        ->required();
    AddParsed(
        *fadeCommand, "--codes",
        [&fade](const std::string& text) {
            auto parsed = ParseCodeList(text);
            if (auto* problem = std::get_if<std::string>(&parsed))
                return std::move(*problem);
            fade.fade.codes = std::get<std::vector<int>>(std::move(parsed));
            return std::string();
        },
        "Colours to fade: codes and ranges such as 00-0F,71 (default 00-7F, all; at most " +
            std::to_string(MaxFadeCodes) + ")")
        ->type_name("LIST");
    AddParsed(*fadeCommand, "--layout", Into(fade.fade.layout, FindLayout, OneOf(LayoutNames())),
              "by-step: a 128-byte table per step, indexed by colour code; by-colour: a "
              "row of steps per colour")
        ->type_name("LAYOUT")
        ->default_str(std::string(LayoutName(fade.fade.layout)));
    fadeCommand->add_flag("--keep-hue", fade.fade.keepHue,
                          "Matches each colour's steps only among its own hue and black: a fade "
                          "that changes only the luminance");
    AddTableOptions(*fadeCommand, fade, fade.fade.steps, fadeFiles);
    std::string fadeProject;
    AddProjectOption(*fadeCommand, fadeProject);

    PaletteOptions palette;
    CLI::App* paletteCommand = app.add_subcommand(
        "palette", "Writes a palette (a file, a name or the TED colour model) in "
                   "a file format, or compares two palettes");
    CLI::Option* paletteOption = AddPaletteOption(*paletteCommand, palette.palette);
    const std::vector<std::string> paletteFormats =
        NamesOf(PaletteFormats(), &PaletteFormatInfo::name);
    CLI::Option* formatOption =
        AddParsed(*paletteCommand, "--format",
                  Into(palette.format, FindPaletteFormat, OneOf(paletteFormats)),
                  "Palette format to write, needed unless comparing: " + CommaList(paletteFormats))
            ->type_name("FORMAT");
    CLI::Option* modelOption =
        AddParsed(
            *paletteCommand, "--model",
            [&palette](const std::string& text) {
                palette.model = true;
                return text == "ted" ? std::string() : "'" + text + "' is not " + OneOf({"ted"});
            },
            "Makes the palette from the TED colour model instead of reading one (not with "
            "--palette)")
            ->type_name("ted")
            ->excludes(paletteOption);
    const auto addModelOption = [&](const char* name, double& value, const char* help, double min,
                                    double max) {
        char range[64];
        std::snprintf(range, sizeof range, ", %g to %g", min, max);
        paletteCommand->add_option(name, value, "With --model ted: " + std::string(help) + range)
            ->type_name("N")
            ->check(NumberBetween(min, max))
            ->capture_default_str()
            ->needs(modelOption);
    };
    addModelOption("--saturation", palette.ted.saturation, "chroma amplitude", 0, 100);
    addModelOption("--contrast", palette.ted.contrast, "scales luma and chroma", 0, 3);
    addModelOption("--brightness", palette.ted.brightness, "added to every luma", -100, 100);
    addModelOption("--gamma-in", palette.ted.gammaIn, "the signal's gamma", 1, 4);
    addModelOption("--gamma-out", palette.ted.gammaOut, "the monitor's gamma", 1, 4);
    paletteCommand
        ->add_option("--compare", palette.compare,
                     "Compares two palettes (files or names) in dE00 instead of writing one (not "
                     "with --palette, --format or --model)")
        ->expected(2)
        ->multi_option_policy(CLI::MultiOptionPolicy::Throw)
        ->type_name("A B")
        ->excludes(paletteOption)
        ->excludes(formatOption)
        ->excludes(modelOption);
    AddOutputOption(*paletteCommand, palette.output);

    CLI::App* rulesCommand = app.add_subcommand("rules", "Lists the matching rules");
    CLI::App* palettesCommand = app.add_subcommand(
        "palettes", "Lists the named palettes: name, distinct colours, description");
    for (CLI::App* command : app.get_subcommands({}))
        command->set_version_flag("--version", version);

    try {
        app.parse(argc, argv);
        if (*gradientCommand) {
            if (gradientProject.empty()) {
                gradient.bar.stops = TypedStops(from, to, then);
                CheckModeOptions(gradient.bar, gradient.rule, *gradientCommand);
                CheckFormatSettings(gradient.output);
                CheckProgramOptions(gradient.output, *gradientCommand);
            }
            try {
                RunGradientCommand(
                    CommandFor(gradientProject, gradient, header, gradientFiles, BarCommandHeader));
            } catch (const OutputError& e) {
                throw Named(e, gradientProject);
            }
        } else if (*fadeCommand) {
            if (fadeProject.empty())
                CheckFormatSettings(fade.output);
            try {
                RunFadeCommand(CommandFor(fadeProject, fade, header, fadeFiles, FadeCommandHeader));
            } catch (const OutputError& e) {
                throw Named(e, fadeProject);
            }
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
    } catch (const std::bad_alloc&) {
        // The work's memory is given back by now; a long word is cut, as a person reads it.
        std::vector<std::string> words(arguments.begin() + 1, arguments.end());
        for (std::string& word : words)
            if (word.size() > 40)
                word = word.substr(0, 40) + "...";
        std::cerr << Program << ": out of memory working out: " << CommandWords(words) << '\n';
        return ExitStatus::Failure;
    } catch (const ExitError& e) {
        std::cerr << Program << ": " << e.what() << '\n';
        return e.code();
    } catch (const OutputError& e) {
        std::cerr << Program << ": " << e.what() << '\n';
        return e.kind() == OutputError::Kind::NoMatch ? ExitStatus::NoMatch : ExitStatus::Usage;
    } catch (const std::exception& e) {
        std::cerr << Program << ": " << e.what() << '\n';
        return ExitStatus::Failure;
    }
}
