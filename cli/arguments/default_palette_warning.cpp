#include "cli/arguments/default_palette_warning.h"

#include "cli/arguments/command_inputs.h"
#include "core/error.h"
#include "core/palette/palette_file.h"
#include "core/utf8_path.h"

#include <iostream>

namespace velloran {

void WarnOfDefaultPaletteLayout(const std::string& palette) {
    if (!palette.empty())
        return;
    const std::filesystem::path path = ChosenPalettePath(palette);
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
