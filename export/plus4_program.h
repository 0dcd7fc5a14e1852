#pragma once

#include "export/assembly_source.h"
#include "export/raster_routine.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace velloran {

// A Plus/4 program file (.prg) showing a bar: its BASIC line "10 SYS4109" starts the raster
// routine, so LOAD and RUN (or an emulator's autostart) show the bar until a key is pressed.
struct Plus4Program {
    std::vector<std::uint8_t> bytes;    // the file: load address $1001, then memory from there
    std::size_t tableA = 0;             // file offset of frame A's codes, or the bar's
    std::size_t tableB = 0;             // of frame B's; tableA without interlace
    std::map<std::string, int> symbols; // the routine's labels and constants, names from "bar"
};

constexpr int Plus4BasicStart = 0x1001;

// Throws as CheckRasterBar.
Plus4Program MakePlus4Program(const RasterBar& bar);

// The program's raster routine and tables as source for the syntax's assembler, with no origin,
// for a coder to include and adapt; names start with label, and lower writes hex digits in lower
// case. Throws as CheckRasterBar.
std::string RasterRoutineSource(const RasterBar& bar, const OutputSyntax& syntax,
                                std::string_view label, bool lower);

} // namespace velloran
