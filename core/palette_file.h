#pragma once

#include "core/color.h"

#include <filesystem>
#include <functional>

namespace velloran {

inline constexpr char PaletteFileName[] = "p4palette.pal";

// The RIFF header before the entries; never examined, so any 24 bytes do.
constexpr long PaletteHeaderSize = 24;

using PaletteEntryHandler = std::function<void(int index, TColor value)>;

// Reads the 128 little-endian 4-byte entries after the header. Each entry is
// handed to onEntry and then stored, before the next is read, so a failure
// leaves exactly the entries read so far. Throws Error with the file's failure.
void LoadPalette(const std::filesystem::path& path, TPalette& palette,
                 const PaletteEntryHandler& onEntry = {});

} // namespace velloran
