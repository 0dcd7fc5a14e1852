#include "cli/arguments/command_inputs.h"
#include "cli/arguments/default_palette_warning.h"
#include "cli/commands/commands.h"
#include "cli/commands/fade_result.h"

namespace velloran {

void RunFadeCommand(const FadeOptions& options) {
    CheckTableOptions(options);
    WarnOfDefaultPaletteLayout(options.palette);
    const FadeResult result = MakeFadeResult(options, ChosenPalette(options.palette));
    WriteResults(result.text, options, [&] { return result.picture; });
}

} // namespace velloran
