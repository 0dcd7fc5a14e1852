#include "cli/arguments/command_inputs.h"
#include "cli/arguments/default_palette_warning.h"
#include "cli/commands/commands.h"
#include "export/design_output.h"
#include "project/bar_lines.h"

namespace velloran {

void RunGradientCommand(const TableCommand& command) {
    CheckOutputFiles(command.project.output.format, command.files,
                     PaletteFile(command.project.palette, command.folder));
    WarnOfDefaultPaletteLayout(command.project.palette);
    const TPalette palette = LoadChosenPalette(command.project.palette, command.folder);
    PreparedBarPalette prepared;
    const BarLines bar = ComputeBar(command.project, palette, prepared).value();
    WriteResults(
        BarOutput(command.project, bar, palette, command.header),
        [&] { return BarOutputPicture(command.project, bar, palette); }, command.files);
}

} // namespace velloran
