#pragma once

#include "core/colour/color.h"
#include "core/palette/palette_file.h"

#include <string>
#include <string_view>

namespace velloran::testing {

// A palette file of grey n for code n behind the given file's header: white lies too far from
// every entry for "keep-track-2", so bright steps find no match.
inline std::string DarkPaletteFile(std::string_view shippedFile) {
    std::string bytes(shippedFile.substr(0, PaletteHeaderSize));
    for (int n = 0; n < PaletteSize; ++n)
        bytes += std::string(3, char(n)) + '\0';
    return bytes;
}

} // namespace velloran::testing
