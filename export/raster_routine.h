#pragma once

#include "core/raster/video_system.h"
#include "export/assembly_listing.h"

#include <string_view>
#include <vector>

namespace velloran {

// A bar as the Plus/4 shows it: one colour code a raster line.
struct RasterBar {
    std::vector<int> frameA; // codes 0-127, from the bar's first line down
    std::vector<int> frameB; // interlace: the other frame's codes, as many; empty: frameA always
    int firstLine = 0;       // the raster line ($FF1C/$FF1D) of the bar's first line
    int outside = 0;         // the code of every line outside the bar
    VideoSystem video = VideoSystem::Pal;
};

// The first line of a bar of so many lines centred on the lines the system's screen shows.
// Throws Error (ErrorCode::RangeCheck) for more lines than are shown.
int CentredFirstLine(int lines, VideoSystem video = VideoSystem::Pal);

// Whether the system's screen shows the raster line.
bool IsShown(int rasterLine, VideoSystem video = VideoSystem::Pal);

// Throws Error (ErrorCode::RangeCheck) naming the limit for a bar the routine cannot show: no
// lines, a line without a code or with a code above 127, frames of different lengths, a first
// line beyond the system's frame or not shown, or a bar running past the last line shown.
void CheckRasterBar(const RasterBar& bar);

// The raster routine and its tables for a checked bar, documented in its opening comment. Its
// names start with label: label_show is the entry, called with JSR; label_first_line and
// label_outside are the bar's first line and outside code; the tables are label, or label_a
// and label_b for interlace, each followed by a byte $FF that ends it.
Listing RasterRoutine(const RasterBar& bar, std::string_view label);

} // namespace velloran
