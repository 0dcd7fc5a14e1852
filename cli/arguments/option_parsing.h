#pragma once

#include "cli/commands/commands.h"
#include "project/project.h"

#include <CLI/CLI.hpp>
#include <functional>
#include <string>
#include <vector>

namespace velloran {

// Reads an option's text into its typed value, or says what is wrong with it: empty when
// nothing is.
using OptionReader = std::function<std::string(const std::string& text)>;

// An option whose text is parsed once, as it is given, into the design it stands for.
CLI::Option* AddParsed(CLI::App& command, const std::string& name, const OptionReader& read,
                       const std::string& help);

// Reads a value that find makes of its text, nullopt for a text that is not what.
template <typename Value, typename Find>
OptionReader ParsedInto(Value& value, Find find, const std::string& what) {
    return [&value, find, what](const std::string& text) {
        const auto found = find(text);
        if (!found)
            return "'" + text + "' is not " + what;
        value = *found; // NOLINT(bugprone-optional-value-conversion): Value may be optional too
        return std::string();
    };
}

std::string OneOf(const std::vector<std::string>& names);

inline const std::string ColorWhat = "a palette code 00-7F or a colour #RRGGBB";

// A whole number, plain decimal, from least to most, written back plainly for the parser.
CLI::Validator WholeNumber(long least, long most);
// A number, plain decimal, from min to max.
CLI::Validator NumberBetween(double min, double max);

// --palette FILE|NAME, --output FILE, and the options every table-writing command shares: steps
// holds the default steps, formats are those the help offers.
CLI::Option* AddPaletteOption(CLI::App& command, PaletteChoice& palette);
void AddOutputOption(CLI::App& command, std::string& output);
void AddTableOptions(CLI::App& command, Project& project, StepCount& steps, OutputFiles& files,
                     const std::vector<std::string>& formats);

} // namespace velloran
