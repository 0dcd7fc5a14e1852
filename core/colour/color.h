#pragma once

#include <array>
#include <cstdint>

namespace velloran {

// Red in bits 0-7, green in 8-15, blue in 16-23. Palette entries may carry a
// flags byte in bits 24-31, which the channel helpers ignore.
using TColor = std::uint32_t;

constexpr int PaletteSize = 128;

// Indexed by the Plus/4 colour code 00-7F.
using TPalette = std::array<TColor, PaletteSize>;

constexpr std::int32_t GetR(TColor c) {
    return static_cast<std::int32_t>(c & 0xFF);
}
constexpr std::int32_t GetG(TColor c) {
    return static_cast<std::int32_t>((c >> 8) & 0xFF);
}
constexpr std::int32_t GetB(TColor c) {
    return static_cast<std::int32_t>((c >> 16) & 0xFF);
}

} // namespace velloran
