#pragma once

#include "cli/commands/commands.h"
#include "cli/output/bar_lines.h"
#include "cli/output/picture.h"
#include "core/colour/color.h"

#include <string>

namespace velloran {

// What the gradient command writes: its text (table, JSON or preview, as --format asks) and
// the picture that --png writes; and the bar's lines they are made from, for a view of them.
struct GradientResult {
    std::string text;
    Picture picture;
    BarLines bar;
};

// Exactly the gradient command's output for these options with this palette, written nowhere,
// so that other programs can show it. options.palette only names the palette in the JSON; the
// format's options are taken as checked (CheckTableOptions). Throws CLI::ValidationError for a
// stop or mode option that does not go with the rest, and ExitError as the command fails (a step
// without a match in a format that cannot show one).
GradientResult MakeGradientResult(const GradientOptions& options, const TPalette& palette);

} // namespace velloran
