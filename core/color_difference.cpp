#include "core/color_difference.h"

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

// The lightness weight of a pair whose mean lightness is meanL.
double LightnessWeight(double meanL) {
    const double fromMid = (meanL - 50) * (meanL - 50);
    return 1 + 0.015 * fromMid / std::sqrt(20 + fromMid);
}

} // namespace

std::int32_t RedmeanDistance(TColor a, TColor b) {
    const std::int32_t meanRed = (GetR(a) + GetR(b)) / 2;
    const std::int32_t dr = GetR(a) - GetR(b), dg = GetG(a) - GetG(b), db = GetB(a) - GetB(b);
    return (((512 + meanRed) * dr * dr) >> 8) + 4 * dg * dg + (((767 - meanRed) * db * db) >> 8);
}

double SquaredDistance(const Lab& a, const Lab& b) {
    const double dl = a.l - b.l, da = a.a - b.a, db = a.b - b.b;
    return dl * dl + da * da + db * db;
}

double DeltaE00(const Lab& x, const Lab& y) {
    constexpr double pow25To7 = 6103515625.0;
    const double meanChroma = (std::hypot(x.a, x.b) + std::hypot(y.a, y.b)) / 2;
    const double g = 0.5 * (1 - std::sqrt(Pow7(meanChroma) / (Pow7(meanChroma) + pow25To7)));
    const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
    const double c1 = std::hypot(a1, x.b), c2 = std::hypot(a2, y.b);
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
    const double rc = 2 * std::sqrt(Pow7(meanC) / (Pow7(meanC) + pow25To7));
    const double sl = LightnessWeight(meanL);
    const double sc = 1 + 0.045 * meanC;
    const double sh = 1 + 0.015 * meanC * t;
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;

    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

// The lightness term is exact. The rest is at least 1 - sin 60 deg = 0.134 times
// (dC'^2 + dH'^2) / SC^2, since the rotation term is at most 2 sin 60 deg times |dC' dH'| / (SC SH)
// and SH <= SC (T < 1.93 < 3). Further dC'^2 + dH'^2 is the squared a'b' distance, at least
// da^2 + db^2 since a' = (1 + G) a with G >= 0; and C' <= 1.5 C bounds SC from above.
double DeltaE00SquaredFloor(const Lab& a, double chromaA, const Lab& b, double chromaB) {
    const double l = (a.l - b.l) / LightnessWeight((a.l + b.l) / 2);
    const double sc = 1 + 0.045 * 0.75 * (chromaA + chromaB);
    const double da = a.a - b.a, db = a.b - b.b;
    return l * l + 0.133 * (da * da + db * db) / (sc * sc);
}

double DeltaE00(TColor a, TColor b) {
    return DeltaE00(CieLabFromColor(a), CieLabFromColor(b));
}

double HyabDistance(const Lab& a, const Lab& b) {
    return std::abs(a.l - b.l) + std::hypot(a.a - b.a, a.b - b.b);
}

} // namespace velloran
