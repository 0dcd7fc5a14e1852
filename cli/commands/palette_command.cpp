#include "cli/arguments/command_inputs.h"
#include "cli/arguments/default_palette_warning.h"
#include "cli/commands/commands.h"
#include "cli/output/output_files.h"
#include "cli/output/output_places.h"
#include "cli/output/terminal_output.h"
#include "core/palette/palette_formats.h"
#include "core/palette/ted_model.h"
#include "core/utf8_path.h"

#include <CLI/CLI.hpp>

namespace velloran {

void RunPaletteCommand(const PaletteOptions& options) {
    if (!options.compare.empty()) {
        RefuseOutputOverInput(
            {{"--output", options.output}},
            {{"the palette", Utf8FromPath(PaletteFile(PaletteArgument(options.compare[0]), {}))},
             {"the palette", Utf8FromPath(PaletteFile(PaletteArgument(options.compare[1]), {}))}});
        return RunPaletteComparison(options);
    }
    if (!options.format)
        throw CLI::RequiredError("--format");
    const PaletteFormat format = *options.format;
    if (format == PaletteFormat::Riff || format == PaletteFormat::Act)
        RefuseBinaryOnTerminal(std::string(PaletteFormats()[int(format)].name), options.output);
    if (!options.model) {
        RefuseOutputOverInput({{"--output", options.output}},
                              {{"the palette", Utf8FromPath(PaletteFile(options.palette, {}))}});
        WarnOfDefaultPaletteLayout(options.palette);
    }
    const TPalette palette =
        options.model ? TedModelPalette(options.ted) : LoadChosenPalette(options.palette, {});
    WriteOutput(WritePalette(palette, format), options.output);
}

} // namespace velloran
