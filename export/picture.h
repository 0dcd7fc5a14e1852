#pragma once

#include "core/colour/color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velloran {

// An 8-bit RGB raster, rows top to bottom, that starts white.
struct Picture {
    Picture(int width, int height);

    void Fill(int left, int top, int width, int height, TColor color);

    int width;
    int height;
    std::vector<std::uint8_t> rgb; // three bytes a pixel
};

// The picture as a PNG file's bytes. Throws Error when it cannot be encoded.
std::string PngBytes(const Picture& picture);

} // namespace velloran
