#include "cli/arguments/command_inputs.h"
#include "cli/commands/commands.h"
#include "project/fade_steps.h"

namespace velloran {

void RunFadeCommand(const TableCommand& command) {
    CheckOutputFiles(command.project.output.format, command.files);
    const TPalette palette = LoadChosenPalette(command.project.palette, command.folder);
    const auto fades = ComputeFade(command.project, palette);
    WriteResults(FadeOutput(command.project, fades, palette, command.header), command.files);
}

} // namespace velloran
