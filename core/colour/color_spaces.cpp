#include "core/colour/color_spaces.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velloran {

namespace {

double SrgbFromLinear(double linear) {
    return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

std::int64_t ByteFromSrgb(double srgb) {
    return std::lround(std::clamp(srgb, 0.0, 1.0) * 255);
}

// sRGB primaries to XYZ (IEC 61966-2-1).
constexpr double Xyz[3][3] = {
    {0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}};

// The white is the matrix's own image of RGB white, so that greys come out with a = b = 0.
constexpr double WhiteX = Xyz[0][0] + Xyz[0][1] + Xyz[0][2];
constexpr double WhiteY = Xyz[1][0] + Xyz[1][1] + Xyz[1][2];
constexpr double WhiteZ = Xyz[2][0] + Xyz[2][1] + Xyz[2][2];

double LabCurve(double t) {
    constexpr double delta = 6.0 / 29;
    return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29;
}

} // namespace

double LinearFromSrgb(int channel) {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int v = 0; v < 256; ++v) {
            const double srgb = v / 255.0;
            t[v] = srgb <= 0.04045 ? srgb / 12.92 : std::pow((srgb + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table[channel];
}

int ChannelFromLinear(double linear) {
    return static_cast<int>(ByteFromSrgb(SrgbFromLinear(linear)));
}

Lab OklabFromColor(TColor color) {
    const double r = LinearFromSrgb(GetR(color)), g = LinearFromSrgb(GetG(color)),
                 b = LinearFromSrgb(GetB(color));
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

TColor ColorFromOklab(const Lab& lab) {
    const double l = std::pow(lab.l + 0.3963377774 * lab.a + 0.2158037573 * lab.b, 3);
    const double m = std::pow(lab.l - 0.1055613458 * lab.a - 0.0638541728 * lab.b, 3);
    const double s = std::pow(lab.l - 0.0894841775 * lab.a - 1.2914855480 * lab.b, 3);
    const std::int64_t red =
        ByteFromSrgb(SrgbFromLinear(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s));
    const std::int64_t green =
        ByteFromSrgb(SrgbFromLinear(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s));
    const std::int64_t blue =
        ByteFromSrgb(SrgbFromLinear(-0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s));
    return static_cast<TColor>(blue << 16 | green << 8 | red);
}

Lab CieLabFromColor(TColor color) {
    const double r = LinearFromSrgb(GetR(color)), g = LinearFromSrgb(GetG(color)),
                 b = LinearFromSrgb(GetB(color));
    const double fx = LabCurve((Xyz[0][0] * r + Xyz[0][1] * g + Xyz[0][2] * b) / WhiteX);
    const double fy = LabCurve((Xyz[1][0] * r + Xyz[1][1] * g + Xyz[1][2] * b) / WhiteY);
    const double fz = LabCurve((Xyz[2][0] * r + Xyz[2][1] * g + Xyz[2][2] * b) / WhiteZ);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

} // namespace velloran
