#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace velloran {

// The parser's failure in the program's own words: a command unknown or missing, an option
// misspelt (with the nearest one), given before its command, without its value or twice.
std::string ParseFailure(const CLI::ParseError& error, const CLI::App& app, int argc, char** argv);

} // namespace velloran
