#include "cli/arguments/command_inputs.h"
#include "cli/arguments/default_palette_warning.h"
#include "cli/commands/commands.h"
#include "export/design_output.h"
#include "project/fade_steps.h"

namespace velloran {

void RunFadeCommand(const TableCommand& command) {
    // Before the terminal's refusal of binary, which would not say what is wrong.
    CheckFadeFormat(command.project.output.format);
    CheckOutputFiles(command.project.output.format, command.files,
                     PaletteFile(command.project.palette, command.folder));
    WarnOfDefaultPaletteLayout(command.project.palette);
    const TPalette palette = LoadChosenPalette(command.project.palette, command.folder);
    const auto fades = ComputeFade(command.project, palette);
    WriteResults(
        FadeOutput(command.project, fades, palette, command.header),
        [&] { return FadeOutputPicture(fades, palette); }, command.files);
}

} // namespace velloran
