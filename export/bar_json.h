#pragma once

#include "export/json_output.h"
#include "project/bar_lines.h"

namespace velloran {

// One object a line: its code (and frame B's as codeB under interlace), its target as
// "stepped", each code's colour, the colour seen, and dE00 between seen and target; null where
// the line has no code.
Json BarEntriesJson(const BarLines& bar, const TPalette& palette);

// The mean and the largest dE00 between seen and target over the lines that have a code.
Json BarDeltaE00Json(const BarLines& bar);

} // namespace velloran
