#include "core/colour/color_difference.h"
#include "test_support.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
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
