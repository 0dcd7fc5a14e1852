#include "core/colour/color_difference.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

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

// The octant (45 deg each, 0 from hue 0) of the hue of (a', b), by signs and comparisons.
int HueOctant(double aPrime, double b) {
    if (b >= 0)
        return aPrime >= 0 ? (b <= aPrime ? 0 : 1) : (b >= -aPrime ? 2 : 3);
    return aPrime < 0 ? (-b <= -aPrime ? 4 : 5) : (-b >= aPrime ? 6 : 7);
}

// Over the hues of a pair, the largest T and the largest sin(2 d theta), which RC scales into
// the rotation term; their mean hue lies on the short arc between their octants. The values
// per octant are the largest over its closed range, rounded up: T peaks at 1.5725 (234 deg),
// the rotation at sin 60 deg (275 deg) and is nil far from blue.
struct HueBounds {
    double t = 0, rotation = 0;
};
constexpr HueBounds ArcBounds(int from, int to) {
    constexpr HueBounds octant[8] = {{1.321, 0.001}, {0.678, 0.001}, {1.337, 0.001},
                                     {1.389, 0.001}, {1.504, 0.020}, {1.573, 0.845},
                                     {0.846, 0.867}, {1.446, 0.081}};
    int steps = (to - from + 8) % 8;
    if (steps > 4) {
        std::swap(from, to);
        steps = 8 - steps;
    }
    // Four apart, the short way round may go either way.
    if (steps == 4) {
        from = 0;
        steps = 7;
    }
    HueBounds most;
    for (int k = 0; k <= steps; ++k) {
        const HueBounds& o = octant[(from + k) % 8];
        most = {std::max(most.t, o.t), std::max(most.rotation, o.rotation)};
    }
    return most;
}

// ArcBounds for every pair of octants.
constexpr auto ArcBoundsTable = [] {
    std::array<std::array<HueBounds, 8>, 8> table{};
    for (int from = 0; from < 8; ++from)
        for (int to = 0; to < 8; ++to)
            table[from][to] = ArcBounds(from, to);
    return table;
}();

// SL: how lightness differences are weighted at the pair's mean lightness.
double LightnessWeight(double meanL) {
    const double fromMid = (meanL - 50) * (meanL - 50);
    return 1 + 0.015 * fromMid / std::sqrt(20 + fromMid);
}

double Chroma(double a, double b) {
    return std::sqrt(a * a + b * b);
}

// What CIEDE2000 takes of the pair's hues: dH' and its mean hue, as a unit vector and in
// degrees (below 0: not worked out).
struct PairHues {
    double dH = 0;
    double cosMean = 1, sinMean = 0, mean = -1;
};

// By angles, as the formula states them: the mean hue goes the short way round the circle, and
// a colour without chroma has hue 0.
PairHues HuesByAngle(double a1, double b1, double c1, double a2, double b2, double c2) {
    const double h1 = Hue(b1, a1), h2 = Hue(b2, a2);
    const bool achromatic = c1 * c2 == 0;
    double dh = h2 - h1;
    if (achromatic)
        dh = 0;
    else if (dh > 180)
        dh -= 360;
    else if (dh < -180)
        dh += 360;
    double mean = h1 + h2;
    if (!achromatic) {
        if (std::abs(h1 - h2) <= 180)
            mean /= 2;
        else
            mean = mean < 360 ? (mean + 360) / 2 : (mean - 360) / 2;
    }
    return {2 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2)), std::cos(Radians(mean)),
            std::sin(Radians(mean)), mean};
}

// The same by the hues' unit vectors, with one arc tangent rather than two and the cosines of
// T: half the chord between them is sin(dh / 2), and their sum points along the mean hue the
// short way round. Hues nearly opposite, whose sum points nowhere surely, and colours without
// chroma go by angle.
PairHues Hues(double a1, double b1, double c1, double a2, double b2, double c2) {
    if (c1 * c2 == 0)
        return HuesByAngle(a1, b1, c1, a2, b2, c2);
    const double u1 = a1 / c1, v1 = b1 / c1, u2 = a2 / c2, v2 = b2 / c2;
    const double sumU = u1 + u2, sumV = v1 + v2;
    const double sum = std::sqrt(sumU * sumU + sumV * sumV);
    if (sum < 1e-2)
        return HuesByAngle(a1, b1, c1, a2, b2, c2);
    const double chord = std::sqrt((u2 - u1) * (u2 - u1) + (v2 - v1) * (v2 - v1));
    // The cross product's sign is the sign of h2 - h1 the short way round.
    const double turn = u1 * v2 - v1 * u2 < 0 ? -1 : 1;
    return {turn * std::sqrt(c1 * c2) * chord, sumU / sum, sumV / sum};
}

// T at the mean hue h from cos h and sin h, its four cosines by the multiple-angle formulas.
double HueWeight(double c, double s) {
    constexpr double cos30 = 0.8660254037844386, sin30 = 0.5;
    constexpr double cos6 = 0.9945218953682733, sin6 = 0.10452846326765347;
    constexpr double cos63 = 0.45399049973954675, sin63 = 0.8910065241883679;
    const double cos2 = 2 * c * c - 1, sin2 = 2 * s * c;
    const double cos3 = c * (4 * c * c - 3), sin3 = s * (3 - 4 * s * s);
    const double cos4 = 2 * cos2 * cos2 - 1, sin4 = 2 * sin2 * cos2;
    return 1 - 0.17 * (c * cos30 + s * sin30) + 0.24 * cos2 +
           0.32 * (cos3 * cos6 - sin3 * sin6) - 0.20 * (cos4 * cos63 + sin4 * sin63);
}

} // namespace

double DeltaE00(const Lab& x, const Lab& y) {
    const double stretch = AStretch((Chroma(x.a, x.b) + Chroma(y.a, y.b)) / 2);
    const double a1 = stretch * x.a, a2 = stretch * y.a;
    const double c1 = Chroma(a1, x.b), c2 = Chroma(a2, y.b);
    const PairHues hues = Hues(a1, x.b, c1, a2, y.b, c2);

    const double dL = y.l - x.l;
    const double dC = c2 - c1;
    const double meanL = (x.l + y.l) / 2;
    const double meanC = (c1 + c2) / 2;
    const double t = HueWeight(hues.cosMean, hues.sinMean);
    const double sl = LightnessWeight(meanL);
    const double sc = 1 + 0.045 * meanC;
    const double sh = 1 + 0.015 * meanC * t;
    // Below a mean hue of 116 degrees the rotation term is far under half the sum's last bit,
    // so that the sum is the same without it: the angle, exp and sine are spared.
    double rt = 0;
    if (hues.sinMean < 0 || hues.cosMean <= -0.44) {
        const double mean = hues.mean >= 0 ? hues.mean : Hue(hues.sinMean, hues.cosMean);
        const double hueTurn = (mean - 275) / 25;
        const double dTheta = 30 * std::exp(-hueTurn * hueTurn);
        rt = -std::sin(Radians(2 * dTheta)) * (2 * ChromaShare(meanC));
    }

    const double l = dL / sl, c = dC / sc, h = hues.dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

// With C' known, dC'/SC is exact and dH'^2 is the squared a'b' distance less dC'^2; only SH
// and the rotation term stay open, bounded by the largest T and rotation over the hues the
// pair's mean hue can have (ArcBounds).
// x^2 + y^2 - r|x|y for y >= y0 is least at y = max(y0, r|x| / 2).
double DeltaE00SquaredCloseFloor(const Lab& a, double chromaA, const Lab& b, double chromaB) {
    const double stretch = AStretch((chromaA + chromaB) / 2);
    const double a1 = stretch * a.a, a2 = stretch * b.a;
    const double c1 = Chroma(a1, a.b), c2 = Chroma(a2, b.b);
    const double sc = 1 + 0.045 * (c1 + c2) / 2;
    const double l = (a.l - b.l) / LightnessWeight((a.l + b.l) / 2);
    const double dC = c2 - c1, da = a2 - a1, db = b.b - a.b;
    const double x = std::abs(dC) / sc;
    const HueBounds hue = ArcBoundsTable[HueOctant(a1, a.b)][HueOctant(a2, b.b)];
    const double sh = 1 + 0.015 * hue.t * (c1 + c2) / 2;
    const double hueSquared = std::max(0.0, da * da + db * db - dC * dC) / (sh * sh);
    // Far from blue r is at most 0.162, taking RC at most 2, and x^2 + y^2 - r x y is at least
    // (1 - r / 2)(x^2 + y^2): no square roots for y or RC.
    if (hue.rotation < 0.1)
        return l * l + (1 - hue.rotation) * (x * x + hueSquared);
    const double y0 = std::sqrt(hueSquared);
    const double r = 2 * ChromaShare((c1 + c2) / 2) * hue.rotation;
    const double y = std::max(y0, r * x / 2);
    return l * l + x * x + y * y - r * x * y;
}

double DeltaE00(TColor a, TColor b) {
    return DeltaE00(CieLabFromColor(a), CieLabFromColor(b));
}

} // namespace velloran
