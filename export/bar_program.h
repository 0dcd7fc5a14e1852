#pragma once

#include "core/raster/bar_modes.h"
#include "export/raster_routine.h"
#include "project/project.h"

#include <string>
#include <vector>

namespace velloran {

// The bar's codes as the raster routine shows them, from the settings' raster line (or centred
// on the lines shown) with their outside code. Throws OutputError: NoMatch for a line without a
// code, OffScreen, naming the limit, for a bar the screen cannot show from there.
RasterBar ProgramBar(const OutputSettings& output, const BarCodes& codes);

// What the settings ask of a bar's program (see UsedSettingsOf): the Plus/4 program's bytes for prg, or
// the raster routine with the tables as source for the format's assembler, a comment of header
// lines on top. Throws as ProgramBar.
std::string ProgramText(const OutputSettings& output, const BarCodes& codes,
                        const std::vector<std::string>& header);

} // namespace velloran
