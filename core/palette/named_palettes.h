#pragma once

#include "core/colour/color.h"

#include <span>
#include <string_view>

namespace velloran {

// A palette that an emulator shows, kept as data so that every platform has the same colours.
struct NamedPalette {
    std::string_view name;
    std::string_view description; // one line
    std::string_view source;      // where the colours were taken from
    TPalette colours;             // flags byte 0
};

// Every named palette, the default (the shipped palette) first and the legacy C64 table last.
std::span<const NamedPalette> NamedPalettes();
// By exact name, else nullptr.
const NamedPalette* FindNamedPalette(std::string_view name);

} // namespace velloran
