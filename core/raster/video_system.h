#pragma once

#include <string_view>

namespace velloran {

// The television system a Plus/4 is made for. Its TED counts a frame's raster lines from 0 as
// $FF1C/$FF1D read, and the screen shows shown of them, top to bottom from firstShown, running
// on past the last line to 0. A line takes the same cycles on both.
enum class VideoSystem { Pal, Ntsc };

struct RasterFrame {
    std::string_view name;
    int lines = 0;
    int firstShown = 0;
    int shown = 0;

    int LastShown() const { return (firstShown + shown - 1) % lines; }
    // How far below the first line shown the raster line is: shown or more for a line not shown.
    int ShownIndex(int rasterLine) const { return (rasterLine - firstShown + lines) % lines; }
};

constexpr RasterFrame FrameOf(VideoSystem video) {
    return video == VideoSystem::Pal ? RasterFrame{"PAL", 312, 276, 288}
                                     : RasterFrame{"NTSC", 262, 248, 242};
}

} // namespace velloran
