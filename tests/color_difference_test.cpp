#include "core/colour/color_difference.h"
#include "test_support.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

using namespace velloran;
using velloran::testing::Rgb;

namespace {

struct Ciede2000Pair {
    int line;
    Lab first;
    Lab second;
    double expected;
};

// Sharma, Wu and Dalal's Table 1. Its pairs reach every branch of the formula: one side
// achromatic, hue differences beyond +-180 degrees, and mean hues wrapped below and above 360.
std::vector<Ciede2000Pair> SharmaPairs() {
    std::ifstream file(VELLORAN_TEST_DATA "/ciede2000_sharma.csv");
    std::vector<Ciede2000Pair> pairs;
    std::string text;
    for (int line = 1; std::getline(file, text); ++line) {
        if (text.empty() || text[0] == '#' || text[0] == 'L')
            continue;
        std::istringstream fields(text);
        Ciede2000Pair p{line, {}, {}, 0};
        char comma = 0;
        fields >> p.first.l >> comma >> p.first.a >> comma >> p.first.b >> comma >> p.second.l >>
            comma >> p.second.a >> comma >> p.second.b >> comma >> p.expected;
        EXPECT_TRUE(fields) << "line " << line << ": " << text;
        pairs.push_back(p);
    }
    return pairs;
}

TEST(DeltaE00, MatchesSharmasTableInBothOrders) {
    const std::vector<Ciede2000Pair> pairs = SharmaPairs();
    ASSERT_EQ(pairs.size(), 34u);
    for (const Ciede2000Pair& p : pairs) {
        EXPECT_NEAR(DeltaE00(p.first, p.second), p.expected, 0.5e-4) << "line " << p.line;
        EXPECT_NEAR(DeltaE00(p.second, p.first), p.expected, 0.5e-4) << "line " << p.line;
    }
}

// Both sides achromatic, where hue plays no part at all.
TEST(DeltaE00, EightBitColours) {
    EXPECT_EQ(DeltaE00(Rgb(0, 0, 0), Rgb(0, 0, 0)), 0);
    EXPECT_EQ(DeltaE00(Rgb(17, 200, 99), Rgb(17, 200, 99)), 0);
    // Black to white is lightness alone, weighted 1 at mid-lightness.
    EXPECT_NEAR(DeltaE00(Rgb(0, 0, 0), Rgb(255, 255, 255)), 100, 1e-9);
    EXPECT_NEAR(DeltaE00(Rgb(255, 255, 255), Rgb(0, 0, 0)), 100, 1e-9);
}

// CIEDE2000 as the paper writes it, every hue an angle: DeltaE00 works the hues out from their
// unit vectors and leaves the rotation term out far from blue, which must change nothing but
// the last bits.
double DeltaE00ByAngles(const Lab& x, const Lab& y) {
    const auto degrees = [](double b, double a) {
        const double h = b == 0 && a == 0 ? 0 : std::atan2(b, a) * (180 / std::numbers::pi);
        return h < 0 ? h + 360 : h;
    };
    const auto radians = [](double d) { return d * (std::numbers::pi / 180); };
    const auto pow7 = [](double v) { return std::pow(v, 7); };
    const double meanC = (std::hypot(x.a, x.b) + std::hypot(y.a, y.b)) / 2;
    const double g = 0.5 * (1 - std::sqrt(pow7(meanC) / (pow7(meanC) + pow7(25))));
    const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
    const double c1 = std::hypot(a1, x.b), c2 = std::hypot(a2, y.b);
    const double h1 = degrees(x.b, a1), h2 = degrees(y.b, a2);
    double dh = 0, meanH = h1 + h2;
    if (c1 * c2 != 0) {
        dh = h2 - h1 > 180 ? h2 - h1 - 360 : h2 - h1 < -180 ? h2 - h1 + 360 : h2 - h1;
        meanH = std::abs(h1 - h2) <= 180 ? meanH / 2
                : meanH < 360            ? (meanH + 360) / 2
                                         : (meanH - 360) / 2;
    }
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(radians(dh / 2));
    const double meanL = (x.l + y.l) / 2, meanCp = (c1 + c2) / 2;
    const double t = 1 - 0.17 * std::cos(radians(meanH - 30)) + 0.24 * std::cos(radians(2 * meanH)) +
                     0.32 * std::cos(radians(3 * meanH + 6)) -
                     0.20 * std::cos(radians(4 * meanH - 63));
    const double sl = 1 + 0.015 * (meanL - 50) * (meanL - 50) /
                              std::sqrt(20 + (meanL - 50) * (meanL - 50));
    const double sc = 1 + 0.045 * meanCp, sh = 1 + 0.015 * meanCp * t;
    const double turn = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double rt = -std::sin(radians(2 * turn)) * 2 *
                      std::sqrt(pow7(meanCp) / (pow7(meanCp) + pow7(25)));
    const double l = (y.l - x.l) / sl, c = (c2 - c1) / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

// Pairs of every kind of hue: random ones, one hue at two chromas, hues nearly opposite (by
// angle) and less nearly (by vector), one colour or both without chroma, and mean hues on both
// sides of where the rotation term is left out (116 degrees) and around blue, where it is
// largest. Not hues exactly opposite: there the formula's mean hue jumps by 180 degrees, and
// the last bit of an angle decides the side.
TEST(DeltaE00, EqualsTheFormulaByAngles) {
    std::uint32_t seed = 99;
    const auto next = [&](double from, double to) {
        seed = seed * 1664525u + 1013904223u;
        return from + (to - from) * (seed >> 8) / double(1 << 24);
    };
    const auto atHue = [](double l, double chroma, double degrees) {
        const double h = degrees * std::numbers::pi / 180;
        return Lab{l, chroma * std::cos(h), chroma * std::sin(h)};
    };
    for (int i = 0; i < 200000; ++i) {
        const double hue = next(0, 360), l1 = next(0, 100), l2 = next(0, 100);
        const Lab a{l1, next(-128, 128), next(-128, 128)};
        const Lab pairs[][2] = {
            {a, {l2, next(-128, 128), next(-128, 128)}},
            {atHue(l1, next(0, 90), hue), atHue(l2, next(0, 90), hue)},
            {atHue(l1, next(0, 90), hue), atHue(l2, next(0, 90), hue + next(179.9, 180.1))},
            {atHue(l1, next(0, 90), hue), atHue(l2, next(0, 90), hue + next(178, 182))},
            {a, {l2, 0, 0}},
            {{l1, 0, 0}, {l2, 0, 0}},
            {atHue(l1, next(0, 90), next(100, 130)), atHue(l2, next(0, 90), next(100, 130))},
            {atHue(l1, next(0, 90), next(240, 310)), atHue(l2, next(0, 90), next(240, 310))},
        };
        for (const auto& [x, y] : pairs) {
            const double expected = DeltaE00ByAngles(x, y);
            ASSERT_NEAR(DeltaE00(x, y), expected, 1e-9 * (1 + expected))
                << i << ": (" << x.l << ", " << x.a << ", " << x.b << ") (" << y.l << ", " << y.a
                << ", " << y.b << ")";
        }
    }
}

// The bounds let matching skip entries; they must never exceed the true difference by more than
// the margin matching allows them for rounding.
::testing::AssertionResult BoundsHold(const Lab& a, const Lab& b) {
    const double ca = std::hypot(a.a, a.b), cb = std::hypot(b.a, b.b);
    const double d = DeltaE00(a, b);
    const double floor = DeltaE00SquaredFloor(a, ca, b, cb);
    const double close = DeltaE00SquaredCloseFloor(a, ca, b, cb);
    const double limit = (d + DeltaE00BoundMargin) * (d + DeltaE00BoundMargin);
    if (floor <= limit && close <= limit)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "dE00^2 " << d * d << ", floor " << floor << ", close floor " << close;
}

TEST(DeltaE00SquaredFloor, NeverExceedsTheSquaredDifference) {
    for (const Ciede2000Pair& p : SharmaPairs())
        EXPECT_TRUE(BoundsHold(p.first, p.second)) << "line " << p.line;
    std::uint32_t seed = 12345;
    const auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8 & 0xFFFFFF;
    };
    for (int i = 0; i < 20000; ++i) {
        const Lab a = CieLabFromColor(next()), b = CieLabFromColor(next());
        EXPECT_TRUE(BoundsHold(a, b)) << i;
    }
    // Pairs a few steps apart, where the bounds come closest to the difference.
    for (int i = 0; i < 20000; ++i) {
        const TColor a = next(), step = next();
        const auto channel = [&](int shift) {
            const int moved = int(a >> shift & 0xFF) + int(step >> shift & 0x1F) - 15;
            return static_cast<TColor>(std::clamp(moved, 0, 255)) << shift;
        };
        const TColor b = channel(0) | channel(8) | channel(16);
        EXPECT_TRUE(BoundsHold(CieLabFromColor(a), CieLabFromColor(b))) << i;
    }
}

TEST(RedmeanDistance, WeighsRedAndBlueByTheMeanRed) {
    struct Case {
        TColor a, b;
        std::int32_t expected;
    };
    const Case cases[] = {
        {Rgb(0, 0, 0), Rgb(0, 0, 0), 0},
        {Rgb(0, 0, 0), Rgb(255, 255, 255), 584970},
        {Rgb(255, 0, 0), Rgb(0, 0, 255), 324870},
        // The same red step costs more where red is strong, a blue step more where it is weak.
        {Rgb(200, 10, 10), Rgb(210, 10, 10), 280},
        {Rgb(10, 10, 10), Rgb(20, 10, 10), 205},
        {Rgb(10, 10, 200), Rgb(10, 10, 210), 295},
        {Rgb(10, 10, 10), Rgb(10, 10, 20), 295},
        {Rgb(10, 10, 10), Rgb(10, 20, 10), 400},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RedmeanDistance(c.a, c.b), c.expected) << std::hex << c.a << " " << c.b;
        EXPECT_EQ(RedmeanDistance(c.b, c.a), c.expected) << std::hex << c.b << " " << c.a;
    }
}

TEST(HyabDistance, AddsLightnessToChromaDistance) {
    EXPECT_EQ(HyabDistance({50, 3, 4}, {40, 0, 0}), 15);
    EXPECT_EQ(HyabDistance({40, 0, 0}, {50, 3, 4}), 15);
    EXPECT_NEAR(HyabDistance(CieLabFromColor(Rgb(0, 0, 0)), CieLabFromColor(Rgb(255, 255, 255))),
                100, 1e-9);
}

} // namespace
