#include "core/raster/display_models.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace velloran;
using velloran::testing::Rgb;
using velloran::testing::ThrowsError;

namespace {

constexpr TColor Black = Rgb(0, 0, 0), White = Rgb(255, 255, 255), Red = Rgb(255, 0, 0),
                 Blue = Rgb(0, 0, 255), Yellow = Rgb(255, 255, 0);

// Worked by hand from Y = 0.299 R + 0.587 G + 0.114 B, U = B - Y, V = R - Y.
TEST(DisplayModels, PalLineKeepsItsLumaAndMixesChroma) {
    struct Case {
        TColor line, previous, seen;
    };
    const Case cases[] = {
        // U' = V' = 74.8425 on Y 76.245: R = B = 151.0875, G = 13.8459 / 0.587 = 23.5875.
        {Red, Blue, Rgb(151, 24, 151)},
        // Opposite chroma cancels: a grey of blue's own luma, 29.07.
        {Blue, Yellow, Rgb(29, 29, 29)},
        // R = 255 + 89.3775 is clamped; B = 216.8775; G = 127.3071 / 0.587 = 216.8775.
        {White, Red, Rgb(255, 217, 217)},
        // G = (29.07 - 0.413 x 103.9125) / 0.587 = -23.5875 is clamped.
        {Blue, Red, Rgb(104, 0, 104)},
        {Rgb(108, 94, 181), Rgb(108, 94, 181), Rgb(108, 94, 181)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SeenPalLine(c.line, c.previous), c.seen)
            << std::hex << c.line << " after " << c.previous;
}

TEST(DisplayModels, PalBarMixesLineZeroWithAboveOrNothing) {
    const std::vector<TColor> bar{Red, Blue};
    EXPECT_EQ(SeenPal(bar), (std::vector<TColor>{Red, Rgb(104, 0, 104)}));
    EXPECT_EQ(SeenPal(bar, Blue), (std::vector<TColor>{Rgb(151, 24, 151), Rgb(104, 0, 104)}));
    EXPECT_EQ(SeenPal({}), std::vector<TColor>{});
}

// Linear means encoded by hand: 0.5 -> 187.516, 1/3 -> 156.188; 64 and 128 -> 102.253; 10 and
// 20 -> 15.595.
TEST(DisplayModels, InterlaceAndBlurMeanInLinearLight) {
    EXPECT_EQ(
        SeenInterlace(std::vector{Black, Rgb(64, 10, 0)}, std::vector{White, Rgb(128, 20, 0)}),
        (std::vector<TColor>{Rgb(188, 188, 188), Rgb(102, 16, 0)}));
    EXPECT_EQ(SeenBlur(std::vector{Black, White, Black}),
              (std::vector<TColor>{Rgb(188, 188, 188), Rgb(156, 156, 156), Rgb(188, 188, 188)}));
    EXPECT_EQ(SeenBlur(std::vector{Black, White}),
              (std::vector<TColor>{Rgb(188, 188, 188), Rgb(188, 188, 188)}));
    EXPECT_EQ(SeenBlur(std::vector{Red}), std::vector<TColor>{Red});
}

TEST(DisplayModels, InterlaceRefusesFramesOfTwoLengths) {
    for (const std::size_t b : {1, 3})
        EXPECT_TRUE(ThrowsError(
            [&] {
                SeenInterlace(std::vector{Black, White}, std::vector(b, Red));
            },
            ErrorCode::InvalidOp, "Interlace frames of 2 and " + std::to_string(b) + " lines"));
}

TEST(DisplayModels, LumaIsTheWeightedSum) {
    EXPECT_DOUBLE_EQ(Luma(Rgb(10, 20, 30)), 0.299 * 10 + 0.587 * 20 + 0.114 * 30);
}

} // namespace
