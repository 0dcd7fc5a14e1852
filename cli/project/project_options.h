#pragma once

#include "cli/commands/commands.h"
#include "cli/project/project_file.h"

namespace velloran {

// A project's bar and fade as the command line would give them; no picture or output file.
GradientOptions ProjectGradientOptions(const Project& project);
FadeOptions ProjectFadeOptions(const Project& project);

// What a command runs with: the options given or, when project names a file, that project's
// inputs with the given picture and output files.
GradientOptions GradientRunOptions(const std::string& project, const GradientOptions& given);
FadeOptions FadeRunOptions(const std::string& project, const FadeOptions& given);

} // namespace velloran
