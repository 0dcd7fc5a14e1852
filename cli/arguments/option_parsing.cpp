#include "cli/arguments/option_parsing.h"

#include "cli/arguments/command_inputs.h"
#include "cli/arguments/decimal_number.h"
#include "core/matching/match_rules.h"
#include "project/design_choices.h"
#include "project/label_check.h"
#include "project/names_of.h"

#include <cstdio>

namespace velloran {

namespace {

// A check whose message is the problem itself; empty when there is none.
CLI::Validator Checking(const std::function<std::string(const std::string&)>& problem) {
    return CLI::Validator([problem](std::string& text) { return problem(text); }, "");
}

const CLI::Validator LabelCheck =
    Checking([](const std::string& text) { return LabelProblem(text); });
const CLI::Validator SegmentCheck =
    Checking([](const std::string& text) { return SegmentProblem(text); });
// An empty name is a slip, not a choice of the default.
const CLI::Validator FileCheck = Checking(
    [](const std::string& text) { return text.empty() ? "'' is not a file name" : std::string(); });

} // namespace

CLI::Option* AddParsed(CLI::App& command, const std::string& name, const OptionReader& read,
                       const std::string& help) {
    return command.add_option_function<std::string>(
        name,
        [name, read](const std::string& text) {
            if (const std::string problem = read(text); !problem.empty())
                throw CLI::ValidationError(name, problem);
        },
        help);
}

std::string OneOf(const std::vector<std::string>& names) {
    return "one of " + CommaList(names);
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
void AddTableOptions(CLI::App& command, Project& project, StepCount& steps, OutputFiles& files,
                     const std::vector<std::string>& formats) {
    command
        .add_option_function<int>(
            "--steps", [&steps](int count) { steps = count; },
            "Number of steps, " + std::to_string(StepCount::Least) + " to " +
                std::to_string(StepCount::Most) + "; each gives one entry")
        ->type_name("N")
        ->transform(WholeNumber(StepCount::Least, StepCount::Most))
        ->default_str(std::to_string(steps));
    AddParsed(command, "--rule", ParsedInto(project.rule, FindMatchRule, OneOf(RuleNames())),
              "Matching rule (see: velloran-cli rules)")
        ->type_name("RULE")
        ->default_str(std::string(RuleName(project.rule)));
    AddParsed(command, "--space", ParsedInto(project.space, FindSpace, OneOf(SpaceNames())),
              "Where the steps are interpolated: exact or oklab")
        ->type_name("SPACE")
        ->default_str(std::string(SpaceName(project.space)));
    AddPaletteOption(command, project.palette);
    AddParsed(command, "--format",
              ParsedInto(project.output.format, FindFormat, OneOf(FormatNames())),
              "Output format: " + CommaList(formats))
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

} // namespace velloran
