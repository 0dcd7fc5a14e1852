#pragma once

#include "core/colour/color.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velloran {

enum class PaletteFormat { Riff, Vpl, Gpl, Jasc, Act };

struct PaletteFormatInfo {
    PaletteFormat format;
    std::string_view name;      // "riff", "vpl", "gpl", "jasc", "act"
    std::string_view extension; // ".pal", ".vpl", ".gpl", ".pal", ".act"
};

// Every format, in PaletteFormat order.
std::span<const PaletteFormatInfo> PaletteFormats();
// By exact name, else nullopt.
std::optional<PaletteFormat> FindPaletteFormat(std::string_view name);

// Any supported format, recognised from the content: "RIFF" with "PAL " at
// byte 8 is a RIFF palette, whose chunks are walked to "data", a first line
// "GIMP Palette" a GIMP palette, a first line "JASC-PAL" a JASC palette;
// otherwise a file named *.act (any case) is an Adobe colour table and any other
// text a .vpl text. The first 128 entries are used, further ones ignored, as is
// anything after a .vpl text's 128th entry; a GIMP palette holds nothing but
// entries, blanks and comments after its header, and a JASC palette exactly as
// many entries as it counts, then blank lines at most. A RIFF palette's data
// chunk must lie whole in the file and both count and hold 128 entries. Text
// may use LF, CRLF or CR and start with a UTF-8 BOM.
// Throws Error, and never returns a half-loaded palette. Every message starts
// with the file's name and ": ", followed by one of
//   "line N: expected three hex numbers 00-FF"         (.vpl)
//   "line N: expected three numbers 0-255"             (GIMP, JASC)
//   "line 2: expected JASC-PAL version 0100"
//   "line 3: expected the number of colours"           (JASC)
//   "line 3: N entries; a Plus/4 palette needs 128"    (JASC's count, N < 128)
//   "line 3: counts N colours, but M follow"           (JASC, M < N)
//   "line L: more than the N colours line 3 counts"    (JASC)
//   "N entries; a Plus/4 palette needs 128"            (text, RIFF data chunk or
//                                                       Adobe trailer, N < 128)
//   "a RIFF file, but not a palette"                   (a sound, a picture...)
//   "binary data of no palette format known here"      (control characters)
//   "N bytes; an Adobe colour table has 768 or 772"
//   "larger than 1 MiB; not a palette"                 (ReadPalette only)
// or LoadPalette's file messages: "File not found", "Invalid filename", "Too
// many open files", "File access denied", "Read beyond end of file" (a RIFF
// file that ends before its form type, its data chunk's count or the end of
// its data chunk) or "I/O error N" (N the system's code), where ReadPalette says
// "is a directory" and "not a regular file" (a FIFO, a device) instead on POSIX
// systems.
TPalette ReadPalette(const std::filesystem::path& path);

// The same from the file's bytes in memory; file gives the messages' name and,
// by its extension, tells an Adobe colour table.
TPalette ParsePalette(std::string_view bytes, const std::filesystem::path& file);

// The file's bytes in that format. Only RIFF keeps the entries' flags byte;
// JASC uses CRLF line ends, the other texts LF.
std::string WritePalette(const TPalette& palette, PaletteFormat format);

} // namespace velloran
