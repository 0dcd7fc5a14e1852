#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace velloran {

// Adds --project FILE to a command, once its other options are in place: the project then gives
// every input, so the command's required options are needed only without it, and only the
// output files (-o, --png) may be given with it.
void AddProjectOption(CLI::App& command, std::string& project);

} // namespace velloran
