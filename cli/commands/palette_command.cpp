#include "cli/arguments/command_inputs.h"
#include "cli/commands/commands.h"
#include "cli/output/output_files.h"
#include "cli/output/terminal_output.h"
#include "core/palette/palette_formats.h"
#include "core/palette/ted_model.h"

#include <CLI/CLI.hpp>

namespace velloran {

void RunPaletteCommand(const PaletteOptions& options) {
    if (!options.compare.empty())
        return RunPaletteComparison(options);
    if (!options.format)
        throw CLI::RequiredError("--format");
    const PaletteFormat format = *options.format;
    if (format == PaletteFormat::Riff || format == PaletteFormat::Act)
        RefuseBinaryOnTerminal(std::string(PaletteFormats()[int(format)].name), options.output);
    const TPalette palette =
        options.model ? TedModelPalette(options.ted) : LoadChosenPalette(options.palette, {});
    WriteOutput(WritePalette(palette, format), options.output);
}

} // namespace velloran
