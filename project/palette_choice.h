#pragma once

#include "core/colour/color.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velloran {

// The palette a design is matched to: the file beside the program, a named palette, or a file
// as it was written, relative to the folder of the project (or of the command) unless absolute.
struct PaletteChoice {
    enum class Kind { Beside, Named, File };
    Kind kind = Kind::Beside;
    std::string text; // the name, or the file's UTF-8 path

    bool operator==(const PaletteChoice&) const = default;
};

// The named palettes' names, the default first.
std::vector<std::string> PaletteNames();

// What a palette given by name or file means from this folder: a regular file of that name
// wins, so that a name never hides the user's own file; then a named palette; else a file that
// reading will report missing.
PaletteChoice ChoosePalette(std::string_view text, const std::filesystem::path& folder);

// The file the palette is read from; empty for a named palette.
std::filesystem::path PaletteFile(const PaletteChoice& choice, const std::filesystem::path& folder);

// Reads the palette. The file beside the program is read as the window reads it, so that both
// programs agree on it. Throws Error whose message names the file; a missing file that is no
// palette name lists the names.
TPalette LoadChosenPalette(const PaletteChoice& choice, const std::filesystem::path& folder);

// The palette as a person gave it, for a header or a JSON file: the same from any folder.
std::string PaletteText(const PaletteChoice& choice);

// A palette file by its absolute path, for a project whose folder may change while it is open.
PaletteChoice AbsolutePalette(const PaletteChoice& choice, const std::filesystem::path& folder);
// A palette file relative to the project's folder, so that the folder can move with its palette;
// absolute only where no relative path reaches it (another drive).
PaletteChoice RelativePalette(const PaletteChoice& choice, const std::filesystem::path& folder);

} // namespace velloran
