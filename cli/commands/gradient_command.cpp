#include "cli/arguments/command_inputs.h"
#include "cli/commands/commands.h"
#include "cli/commands/gradient_result.h"

namespace velloran {

void RunGradientCommand(const GradientOptions& options) {
    const GradientResult result = MakeGradientResult(options, ChosenPalette(options.palette));
    WriteResults(result.text, options, [&] { return result.picture; });
}

} // namespace velloran
