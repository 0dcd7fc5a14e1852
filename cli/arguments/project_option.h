#pragma once

#include <CLI/CLI.hpp>
#include <array>
#include <string>
#include <string_view>

namespace velloran {

// The options that may go with --project: where the output goes.
inline constexpr std::array<std::string_view, 2> ProjectOutputs{"--output", "--png"};

// Adds --project FILE to a command, once its other options are in place: the project then gives
// every input, so the command's required options are needed only without it, and only the
// output files (ProjectOutputs) may be given with it.
void AddProjectOption(CLI::App& command, std::string& project);

} // namespace velloran
