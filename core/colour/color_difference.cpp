#include "core/colour/color_difference.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

constexpr double Radians(double degrees) {
    return degrees * (std::numbers::pi / 180);
}

// Hue angle in degrees, 0-360; a colour without chroma has hue 0.
double Hue(double b, double aPrime) {
    if (b == 0 && aPrime == 0)
        return 0;
    const double h = std::atan2(b, aPrime) * (180 / std::numbers::pi);
    return h < 0 ? h + 360 : h;
}

double Pow7(double x) {
    const double x2 = x * x;
    return x2 * x2 * x2 * x;
}

// sqrt(C^7 / (C^7 + 25^7)): near 0 for greyish pairs, near 1 for colourful ones.
double ChromaShare(double chroma) {
    return std::sqrt(Pow7(chroma) / (Pow7(chroma) + 6103515625.0));
}

// 1 + G: how much the a axis is stretched for a pair of this mean chroma.
double AStretch(double meanChroma) {
    return 1.5 - 0.5 * ChromaShare(meanChroma);
}

// The largest rotation term for a pair of this mean stretched chroma: RC times sin 60 deg,
// since the rotation angle never exceeds 30 deg.
double MaxRotation(double meanChromaPrime) {
    return 2 * ChromaShare(meanChromaPrime) * (std::numbers::sqrt3 / 2);
}

// SL: how lightness differences are weighted at the pair's mean lightness.
double LightnessWeight(double meanL) {
    const double fromMid = (meanL - 50) * (meanL - 50);
    return 1 + 0.015 * fromMid / std::sqrt(20 + fromMid);
}

double Chroma(double a, double b) {
    return std::sqrt(a * a + b * b);
}

} // namespace

double DeltaE00(const Lab& x, const Lab& y) {
    const double stretch = AStretch((Chroma(x.a, x.b) + Chroma(y.a, y.b)) / 2);
    const double a1 = stretch * x.a, a2 = stretch * y.a;
    const double c1 = Chroma(a1, x.b), c2 = Chroma(a2, y.b);
    const double h1 = Hue(x.b, a1), h2 = Hue(y.b, a2);

    const bool achromatic = c1 * c2 == 0;
    double dh = h2 - h1;
    if (achromatic)
        dh = 0;
    else if (dh > 180)
        dh -= 360;
    else if (dh < -180)
        dh += 360;
    const double dL = y.l - x.l;
    const double dC = c2 - c1;
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2));

    // The mean hue goes the short way round the circle.
    double meanHue = h1 + h2;
    if (!achromatic) {
        if (std::abs(h1 - h2) <= 180)
            meanHue /= 2;
        else
            meanHue = meanHue < 360 ? (meanHue + 360) / 2 : (meanHue - 360) / 2;
    }
    const double meanL = (x.l + y.l) / 2;
    const double meanC = (c1 + c2) / 2;
    const double t =
        1 - 0.17 * std::cos(Radians(meanHue - 30)) + 0.24 * std::cos(Radians(2 * meanHue)) +
        0.32 * std::cos(Radians(3 * meanHue + 6)) - 0.20 * std::cos(Radians(4 * meanHue - 63));
    const double hueTurn = (meanHue - 275) / 25;
    const double dTheta = 30 * std::exp(-hueTurn * hueTurn);
    const double rc = 2 * ChromaShare(meanC);
    const double sl = LightnessWeight(meanL);
    const double sc = 1 + 0.045 * meanC;
    const double sh = 1 + 0.015 * meanC * t;
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;

    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

// With C' known, dC'/SC is exact and dH'^2 is the squared a'b' distance less dC'^2; only SH
// and the rotation term (at most MaxRotation times |dC' dH'| / (SC SH)) stay open. SH is at
// most 1 + 0.015 C' 1.58, as T peaks at 1.5725 (near 234 deg).
// x^2 + y^2 - r|x|y for y >= y0 is least at y = max(y0, r|x| / 2).
double DeltaE00SquaredCloseFloor(const Lab& a, double chromaA, const Lab& b, double chromaB) {
    const double stretch = AStretch((chromaA + chromaB) / 2);
    const double a1 = stretch * a.a, a2 = stretch * b.a;
    const double c1 = Chroma(a1, a.b), c2 = Chroma(a2, b.b);
    const double sc = 1 + 0.045 * (c1 + c2) / 2;
    const double l = (a.l - b.l) / LightnessWeight((a.l + b.l) / 2);
    const double dC = c2 - c1, da = a2 - a1, db = b.b - a.b;
    const double x = std::abs(dC) / sc;
    const double sh = 1 + 0.015 * 1.58 * (c1 + c2) / 2;
    const double y0 = std::sqrt(std::max(0.0, da * da + db * db - dC * dC)) / sh;
    const double r = MaxRotation((c1 + c2) / 2);
    const double y = std::max(y0, r * x / 2);
    return l * l + x * x + y * y - r * x * y;
}

double DeltaE00(TColor a, TColor b) {
    return DeltaE00(CieLabFromColor(a), CieLabFromColor(b));
}

} // namespace velloran
