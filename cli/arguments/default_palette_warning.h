#pragma once

#include "project/palette_choice.h"

namespace velloran {

// The palette beside the program is read as the window reads it, its entries from byte 24 on,
// so that both programs agree. When that file is the one chosen and its own entries lie
// elsewhere (another chunk first, another format), the codes come from other bytes than its
// colours: a warning on standard error says so. Silent when the file cannot be read, which
// reading it reports.
void WarnOfDefaultPaletteLayout(const PaletteChoice& palette);

} // namespace velloran
