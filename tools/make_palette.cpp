// Writes the shipped palette, the TED colour model at its defaults, as a RIFF PAL file.

#include "core/palette/palette_formats.h"
#include "core/palette/ted_model.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.pal\n", argc > 0 ? argv[0] : "make_palette");
        return 2;
    }
    const std::string bytes =
        velloran::WritePalette(velloran::TedModelPalette(), velloran::PaletteFormat::Riff);
    std::ofstream file(argv[1], std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "make_palette: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
