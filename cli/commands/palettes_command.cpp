#include "cli/commands/commands.h"
#include "cli/output/output_files.h"
#include "core/palette/named_palettes.h"
#include "core/palette/palette_measures.h"

#include <algorithm>
#include <cstdio>

namespace velloran {

void RunPalettesCommand() {
    std::size_t width = 0;
    for (const NamedPalette& palette : NamedPalettes())
        width = std::max(width, palette.name.size());
    std::string text;
    for (const NamedPalette& palette : NamedPalettes()) {
        char count[32];
        std::snprintf(count, sizeof count, "%3d colours  ", DistinctColours(palette.colours));
        text += std::string(palette.name) + std::string(width + 2 - palette.name.size(), ' ') +
                count + std::string(palette.description) + " (" + std::string(palette.source) +
                ")\n";
    }
    WriteOutput(text, {});
}

} // namespace velloran
