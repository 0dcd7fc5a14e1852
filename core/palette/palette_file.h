#pragma once

#include "core/colour/color.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace velloran {

inline constexpr char PaletteFileName[] = "p4palette.pal";

// The RIFF header before the entries; never examined, so any 24 bytes do.
constexpr long PaletteHeaderSize = 24;

using PaletteEntryHandler = std::function<void(int index, TColor value)>;

// Reads the 128 little-endian 4-byte entries after the header. Each entry is
// handed to onEntry and then stored, before the next is read, so a failure
// leaves exactly the entries read so far. Throws Error with the file's failure.
// Only a regular file (or a link to one) is read, so the call never blocks: a
// directory fails as "I/O error" with EISDIR, a FIFO, socket or device with
// the error the system reports for it, or else ESPIPE.
void LoadPalette(const std::filesystem::path& path, TPalette& palette,
                 const PaletteEntryHandler& onEntry = {});

// The same from a palette file's bytes already in memory; only the end of the
// data can fail.
void LoadPaletteBytes(std::string_view bytes, TPalette& palette,
                      const PaletteEntryHandler& onEntry = {});

// Whether a palette file's first bytes put its entries where LoadPalette reads them: a RIFF
// palette whose first chunk is its data chunk, of 128 entries or more. Other palettes load all the
// same, but from bytes that are not their entries.
bool HasWindowLayout(std::string_view header);

// The first maxBytes bytes of a file (all of it if shorter), opened as
// LoadPalette opens it and failing with the same errors.
std::string ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

} // namespace velloran
