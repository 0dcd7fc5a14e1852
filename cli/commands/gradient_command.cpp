#include "cli/arguments/command_inputs.h"
#include "cli/arguments/default_palette_warning.h"
#include "cli/commands/commands.h"
#include "cli/commands/gradient_result.h"

namespace velloran {

void RunGradientCommand(const GradientOptions& options) {
    CheckTableOptions(options);
    WarnOfDefaultPaletteLayout(options.palette);
    const GradientResult result = MakeGradientResult(options, ChosenPalette(options.palette));
    WriteResults(result.text, options, [&] { return result.picture; });
}

} // namespace velloran
