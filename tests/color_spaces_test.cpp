#include "core/colour/color_spaces.h"
#include "test_support.h"

#include <cstdint>
#include <gtest/gtest.h>

using namespace velloran;
using velloran::testing::Rgb;

namespace {

struct LabCase {
    TColor color;
    Lab expected;
};

// Published by Ottosson with the matrices of 2021-01-25.
TEST(OklabFromColor, MatchesPublishedValues) {
    const LabCase cases[] = {
        {Rgb(255, 0, 0), {0.62795536, 0.22486306, 0.12584630}},
        {Rgb(0, 0, 255), {0.45201372, -0.03245698, -0.31152815}},
    };
    for (const LabCase& c : cases) {
        const Lab lab = OklabFromColor(c.color);
        EXPECT_NEAR(lab.l, c.expected.l, 1e-6) << std::hex << c.color;
        EXPECT_NEAR(lab.a, c.expected.a, 1e-6) << std::hex << c.color;
        EXPECT_NEAR(lab.b, c.expected.b, 1e-6) << std::hex << c.color;
    }
    EXPECT_NEAR(OklabFromColor(Rgb(128, 128, 128)).l, 0.59987080, 1e-6);
}

TEST(OklabFromColor, IgnoresTheFlagsByte) {
    const Lab plain = OklabFromColor(Rgb(12, 200, 77));
    const Lab flagged = OklabFromColor(0xA5000000 | Rgb(12, 200, 77));
    EXPECT_EQ(plain.l, flagged.l);
    EXPECT_EQ(plain.a, flagged.a);
    EXPECT_EQ(plain.b, flagged.b);
}

// Every colour of a grid through all three channels, ends included, comes back unchanged:
// an interpolated run must start and end on its own end colours.
TEST(ColorFromOklab, RoundTripsEightBitColours) {
    int failures = 0;
    for (std::uint32_t r = 0; r < 256; r += 5)
        for (std::uint32_t g = 0; g < 256; g += 3)
            for (std::uint32_t b = 0; b < 256; b += 5) {
                const TColor c = Rgb(r, g, b);
                const TColor back = ColorFromOklab(OklabFromColor(c));
                if (back != c && ++failures < 5)
                    ADD_FAILURE() << std::hex << c << " came back as " << back;
            }
    EXPECT_EQ(failures, 0);
}

TEST(ColorFromOklab, ClampsEachChannel) {
    EXPECT_EQ(ColorFromOklab({1.5, 0, 0}), 0x00FFFFFFu);
    EXPECT_EQ(ColorFromOklab({-0.5, 0, 0}), 0x00000000u);
    // Outside the gamut: linear red 2.23 and green and blue below zero; then the reverse.
    EXPECT_EQ(ColorFromOklab({0.8, 0.3, 0.2}), Rgb(255, 0, 0));
    EXPECT_EQ(ColorFromOklab({0.9, -0.3, 0.25}), Rgb(0, 255, 0));
}

// Lightness 0.5 is linear light 0.125, which sRGB encodes as 99.1 of 255.
TEST(ColorFromOklab, MidLightnessIsGrey99) {
    EXPECT_EQ(ColorFromOklab({0.5, 0, 0}), Rgb(99, 99, 99));
}

TEST(CieLabFromColor, MatchesPublishedValues) {
    const LabCase cases[] = {
        {Rgb(0, 0, 0), {0, 0, 0}},
        {Rgb(255, 255, 255), {100, 0, 0}},
        {Rgb(255, 0, 0), {53.24, 80.09, 67.20}},
        {Rgb(0, 255, 0), {87.73, -86.18, 83.18}},
        {Rgb(0, 0, 255), {32.30, 79.19, -107.86}},
    };
    for (const LabCase& c : cases) {
        const Lab lab = CieLabFromColor(c.color);
        EXPECT_NEAR(lab.l, c.expected.l, 0.02) << std::hex << c.color;
        EXPECT_NEAR(lab.a, c.expected.a, 0.05) << std::hex << c.color;
        EXPECT_NEAR(lab.b, c.expected.b, 0.05) << std::hex << c.color;
    }
}

// Greys carry no chroma, so that dE00 sees them as achromatic; lightness rises with the grey.
TEST(CieLabFromColor, GreysAreNeutralAndOrdered) {
    double previous = -1;
    for (std::uint32_t v = 0; v < 256; ++v) {
        const Lab lab = CieLabFromColor(Rgb(v, v, v));
        EXPECT_NEAR(lab.a, 0, 1e-9) << v;
        EXPECT_NEAR(lab.b, 0, 1e-9) << v;
        EXPECT_GT(lab.l, previous) << v;
        previous = lab.l;
    }
}

} // namespace
