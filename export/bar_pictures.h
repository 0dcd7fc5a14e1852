#pragma once

#include "export/picture.h"
#include "project/bar_lines.h"

namespace velloran {

// Strips side by side as the window draws them: the targets, the codes as written (frame A,
// then frame B under interlace) and what the screen shows. Every line is a band of equal
// height, at least one row: StripHeight rows in all, or a row a line when there are more.
// Lines without a code stay white.
Picture BarPicture(const BarLines& bar, const TPalette& palette);

} // namespace velloran
