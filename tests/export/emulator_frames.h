#pragma once

// Programs run on VICE's Plus/4 emulator through its run-prg.sh (see the script's header), which
// VELLORAN_XPLUS4 names, or a folder holding it, and the frames it draws.

#include "core/colour/color.h"
#include "export/raster_routine.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace velloran::testing {

// run-prg.sh; empty without VELLORAN_XPLUS4, when the tests that need it are skipped.
std::filesystem::path RunPrg();

// The emulator's picture: 384 pixels wide, a row a raster line shown (see RasterFrame: PAL 288
// rows from line 276, NTSC 242 from line 248); its colours are exactly VICE's yape-pal.
constexpr int FrameWidth = 384;
// Cycles from power on to the end of a frame (below the lines shown), well after the program
// has started, and a frame: PAL, and on VICE's NTSC model, where run-prg.sh does not align.
constexpr int FrameEndCycles = 6005529;
constexpr int FrameCycles = 35568;
constexpr int NtscFrameEndCycles = 6030520;
constexpr int NtscFrameCycles = 29868;

struct Frame {
    std::vector<TColor> pixels; // rows from the top
    TColor At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * FrameWidth + static_cast<std::size_t>(x)];
    }
};

// Runs the program up to the end of the frame that cycles ends in (NTSC: up to cycles) and
// returns that frame; its files in dir are named name.prg and name.png. Throws
// std::runtime_error when it fails.
Frame RunFrame(const std::vector<std::uint8_t>& program, const std::filesystem::path& dir,
               const std::string& name, int cycles, VideoSystem video = VideoSystem::Pal);

// Two consecutive frames, run side by side.
std::pair<Frame, Frame> RunTwoFrames(const std::vector<std::uint8_t>& program,
                                     const std::filesystem::path& dir,
                                     VideoSystem video = VideoSystem::Pal);

// The rows that do not show what the bar should, on the bar's system: each bar line's code, or the outside code,
// on at least 98% of the row, and nowhere the mark of a colour write (colour $7F).
std::string Mismatches(const Frame& frame, const RasterBar& bar, const std::vector<int>& codes);

// Both frames show the bar, an interlace bar one table in each, in either order; the mismatches
// otherwise.
std::string BarMismatches(const std::pair<Frame, Frame>& frames, const RasterBar& bar);

} // namespace velloran::testing
