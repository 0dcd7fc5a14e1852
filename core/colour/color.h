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

// A 32-bit product that wraps like the machine's, rather than overflowing into
// undefined behaviour.
constexpr std::int32_t Square(std::int32_t x) {
    const auto u = static_cast<std::uint32_t>(x);
    return static_cast<std::int32_t>(u * u);
}

} // namespace velloran
