#pragma once

#include "project/project.h"

#include <string>
#include <vector>

namespace velloran {

// A stop as the command line takes it, its position written out in full ("06@0.0001"), so that
// it reads back as the same number.
std::string StopArgument(const BarStop& stop);

// The header of a source file made from a project: the velloran-cli command that makes the same
// bar (or fade) without the project, with the settings its format uses.
std::vector<std::string> BarCommandHeader(const Project& project);
std::vector<std::string> FadeCommandHeader(const Project& project);

} // namespace velloran
