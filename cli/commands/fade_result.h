#pragma once

#include "cli/commands/commands.h"
#include "cli/output/picture.h"
#include "core/colour/color.h"

#include <string>

namespace velloran {

// What the fade command writes: its text, as --format asks, and the grid that --png writes.
struct FadeResult {
    std::string text;
    Picture picture;
};

// Exactly the fade command's output for these options with this palette, written nowhere.
// options.palette only names the palette in the JSON; the options are taken as checked
// (CheckTableOptions). Throws ExitError as the command fails.
FadeResult MakeFadeResult(const FadeOptions& options, const TPalette& palette);

} // namespace velloran
