#include "cli/arguments/command_line.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace velloran {

namespace {

std::string Quoted(std::string argument) {
    std::ranges::replace_if(
        argument, [](char c) { return c == '\n' || c == '\r'; }, ' ');
    const auto plain = [](unsigned char c) {
        return std::isalnum(c) ||
               std::string_view("_-+./:=,@%").find(char(c)) != std::string_view::npos;
    };
    if (!argument.empty() && std::ranges::all_of(argument, plain))
        return argument;
    std::string quoted = "'";
    for (const char c : argument)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

std::string CommandLineText(const std::string& program, int argc, const char* const* argv) {
    std::string text = program;
    for (int i = 1; i < argc; ++i)
        (text += ' ') += Quoted(argv[i]);
    return text;
}

} // namespace velloran
