// Writes the 128 Commodore Plus/4 (TED) colours as a RIFF PAL palette file.
// The colours come from the open TED colour model used by Plus/4 emulators.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

constexpr double kLuma[8] = {32, 48, 64, 80, 120, 144, 192, 256};
// Phase steps of 22.5 degrees per hue; -1 marks the achromatic hues (black, grey).
constexpr int kPhase[16] = {-1, -1, 4, 12, 2, 10, 15, 7, 5, 6, 8, 3, 11, 14, 0, 9};
constexpr double kSaturation = 40.0;
constexpr double kContrast = 1.2;

double clamp255(double x) {
    return std::clamp(x, 0.0, 255.0);
}

// The model's values are in PAL gamma (2.8); monitors expect sRGB (2.2).
double toSrgb(double x) {
    x = clamp255(std::pow(255.0, 1.0 - 2.8) * std::pow(x, 2.8));
    return clamp255(std::pow(255.0, 1.0 - 1.0 / 2.2) * std::pow(x, 1.0 / 2.2));
}

std::uint8_t quantize(double x) {
    return static_cast<std::uint8_t>(std::floor(x + 0.5));
}

// RIFF is little-endian regardless of the host.
void putLE(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void putTag(std::vector<std::uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.pal\n", argc > 0 ? argv[0] : "make_palette");
        return 2;
    }

    constexpr std::uint16_t count = 128;
    constexpr std::uint32_t dataSize = 4 + count * 4;
    std::vector<std::uint8_t> out;
    putTag(out, "RIFF");
    putLE(out, 4 + 8 + dataSize, 4);
    putTag(out, "PAL ");
    putTag(out, "data");
    putLE(out, dataSize, 4);
    putLE(out, 0x0300, 2);
    putLE(out, count, 2);

    // Colour code = luminance * 16 + hue, which is the order the entries must appear in.
    for (int lum = 0; lum < 8; ++lum) {
        for (int hue = 0; hue < 16; ++hue) {
            const double y = kContrast * (hue == 0 ? 0.0 : kLuma[lum]);
            double u = 0.0;
            double v = 0.0;
            if (kPhase[hue] >= 0) {
                const double a = (11.25 + 22.5 * kPhase[hue]) * std::numbers::pi / 180.0;
                u = kContrast * kSaturation * std::cos(a);
                v = kContrast * kSaturation * std::sin(a);
            }
            const double r = clamp255(y + 1.140 * v);
            const double g = clamp255(y - 0.396 * u - 0.581 * v);
            const double b = clamp255(y + 2.029 * u);
            for (double c : {r, g, b})
                out.push_back(quantize(toSrgb(c)));
            out.push_back(0); // flags
        }
    }

    std::ofstream file(argv[1], std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "make_palette: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
