#include "cli/arguments/command_inputs.h"
#include "cli/commands/commands.h"
#include "cli/output/output_files.h"
#include "cli/output/terminal_output.h"
#include "core/palette/palette_formats.h"

namespace velloran {

void RunPaletteCommand(const PaletteOptions& options) {
    const PaletteFormat format = FindPaletteFormat(options.format).value();
    if (format == PaletteFormat::Riff || format == PaletteFormat::Act)
        RefuseBinaryOnTerminal(options.format, options.output);
    const TPalette palette = ChosenPalette(options.palette);
    WriteOutput(WritePalette(palette, format), options.output);
}

} // namespace velloran
