#include "cli/arguments/default_palette_warning.h"

#include "core/error.h"
#include "core/palette/palette_file.h"
#include "core/utf8_path.h"

#include <iostream>

namespace velloran {

void WarnOfDefaultPaletteLayout(const PaletteChoice& palette) {
    if (palette.kind != PaletteChoice::Kind::Beside)
        return;
    const std::filesystem::path path = PaletteFile(palette, {});
    try {
        if (HasWindowLayout(ReadFileBytes(path, PaletteHeaderSize)))
            return;
    } catch (const Error&) {
        return;
    }
    std::cerr << "velloran-cli: warning: " << Utf8FromPath(path)
              << ": not a RIFF palette with its data chunk first; its entries are read from byte "
              << PaletteHeaderSize << " on, as the window reads them\n";
}

} // namespace velloran
