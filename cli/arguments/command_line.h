#pragma once

#include <string>

namespace velloran {

// The command as a shell would take it back: the program's name, then every argument, quoted
// where the shell would read it otherwise. Line breaks become spaces, so that it stays one line.
std::string CommandLineText(const std::string& program, int argc, const char* const* argv);

} // namespace velloran
