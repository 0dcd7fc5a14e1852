#pragma once

namespace velloran {

// The raster lines of a PAL Plus/4's frame, 0-311 as $FF1C/$FF1D count them, and those a PAL
// screen shows, top to bottom: 276-311, then 0-251.
constexpr int PalRasterLines = 312;
constexpr int FirstShownLine = 276;
constexpr int LastShownLine = 251;
constexpr int ShownLines = 288;

} // namespace velloran
