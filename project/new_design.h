#pragma once

#include "project/project.h"

namespace velloran {

// What the studio and the page start a new design with: a bar that shows what Velloran is for,
// four stops from dark blue to white over 48 lines, its codes chosen for what a PAL screen shows
// under CIEDE2000. A file without a key still reads with Project's own defaults, as
// velloran-cli's options keep theirs: build chains rely on both.
Project NewDesign();

} // namespace velloran
