#include "core/colour/color_difference.h"
#include "core/matching/palette_matching.h"
#include "test_support.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace velloran;
using velloran::testing::Rgb;
using velloran::testing::ShippedPalette;

namespace {

constexpr MatchMethod AllMethods[] = {mmLuminanceOnly, mmKeepTrack, mmKeepTrack2, mmRedmean,
                                      mmOklab,         mmCiede2000, mmHyab};
constexpr MatchMethod PerceptualMethods[] = {mmRedmean, mmOklab, mmCiede2000, mmHyab};

constexpr TColor Black = 0x00000000;
constexpr TColor White = 0x00FFFFFF;

// A palette of one filler colour with a few entries placed.
struct PaletteSketch {
    TColor fill;
    std::vector<std::pair<int, TColor>> placed;

    TPalette Build() const {
        TPalette palette;
        palette.fill(fill);
        for (const auto& [index, colour] : placed)
            palette[index] = colour;
        return palette;
    }
};

struct MatchCase {
    const char* name;
    PaletteSketch palette;
    TColor target;
    MatchMethod method;
    int expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.name;
}

class FindNearestTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(FindNearestTest, FindsTheExpectedEntry) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(FindNearest(c.target, c.palette.Build(), c.method), c.expected);
}

// (110,100,100) and (100,90,100) are equally far from grey 100 under every
// method: channel sums 310 and 290, squares 100 and 100, penalties 4000 and 4000.
constexpr TColor Grey100 = Rgb(100, 100, 100);
constexpr TColor RedAbove = Rgb(110, 100, 100);
constexpr TColor GreenBelow = Rgb(100, 90, 100);

const MatchCase MatchCases[] = {
    // A palette never loaded: methods 0 and 1 always find entry 0.
    {"Empty_Luminance_White", {Black, {}}, White, mmLuminanceOnly, 0},
    {"Empty_Luminance_Colour", {Black, {}}, 0x00123456, mmLuminanceOnly, 0},
    {"Empty_KeepTrack_White", {Black, {}}, White, mmKeepTrack, 0},
    {"Empty_KeepTrack_Colour", {Black, {}}, 0x00123456, mmKeepTrack, 0},
    // Method 2 finds entry 0 only while the target scores below 200000 against black.
    {"Empty_KeepTrack2_Black", {Black, {}}, Black, mmKeepTrack2, 0},
    {"Empty_KeepTrack2_Grey129", {Black, {}}, Rgb(129, 129, 129), mmKeepTrack2, 0},  // 199692
    {"Empty_KeepTrack2_Grey130", {Black, {}}, Rgb(130, 130, 130), mmKeepTrack2, -1}, // 202800
    {"Empty_KeepTrack2_White", {Black, {}}, White, mmKeepTrack2, -1},                // 780300

    // White under method 2 against one light grey among black entries.
    {"KeepTrack2_White_C0", {Black, {{77, 0x00C0C0C0}}}, White, mmKeepTrack2, 77}, // 192780
    {"KeepTrack2_White_BF", {Black, {{77, 0x00BFBFBF}}}, White, mmKeepTrack2, 77}, // 195840
    {"KeepTrack2_White_BE", {Black, {{77, 0x00BEBEBE}}}, White, mmKeepTrack2, 77}, // 198900
    {"KeepTrack2_White_BD", {Black, {{77, 0x00BDBDBD}}}, White, mmKeepTrack2, -1}, // 201960

    // Method 2 weighs a channel by the target's other two, not the entry's: a
    // black target scores 0 against anything, so the first entry wins.
    {"KeepTrack2_BlackTargetTakesFirst", {White, {{5, Black}}}, Black, mmKeepTrack2, 0},
    {"KeepTrack_BlackTargetTakesBlack", {White, {{5, Black}}}, Black, mmKeepTrack, 5},
    // Pure red: green and blue weigh nothing, so an earlier black entry scores 0 too.
    {"KeepTrack2_RedTargetTakesEarlierBlack",
     {White, {{3, Black}, {9, Rgb(200, 0, 0)}}},
     Rgb(200, 0, 0),
     mmKeepTrack2,
     3},
    {"KeepTrack_RedTargetTakesExactRed",
     {White, {{3, Black}, {9, Rgb(200, 0, 0)}}},
     Rgb(200, 0, 0),
     mmKeepTrack,
     9},

    // Method 0 compares channel sums only: (30,0,0) and (10,10,10) both sum to 30.
    {"Luminance_SumOnly",
     {White, {{10, Rgb(30, 0, 0)}, {20, Rgb(10, 10, 10)}}},
     Rgb(0, 0, 30),
     mmLuminanceOnly,
     10},
    {"KeepTrack_NotSumOnly",
     {White, {{10, Rgb(30, 0, 0)}, {20, Rgb(10, 10, 10)}}},
     Rgb(0, 0, 30),
     mmKeepTrack,
     20},
    {"Luminance_ExactLosesToEarlierEqualSum",
     {White, {{3, Rgb(0, 60, 0)}, {7, Rgb(20, 20, 20)}}},
     Rgb(20, 20, 20),
     mmLuminanceOnly,
     3},
    {"KeepTrack_ExactBeatsEarlierEqualSum",
     {White, {{3, Rgb(0, 60, 0)}, {7, Rgb(20, 20, 20)}}},
     Rgb(20, 20, 20),
     mmKeepTrack,
     7},
    {"KeepTrack2_ExactBeatsEarlierEqualSum",
     {White, {{3, Rgb(0, 60, 0)}, {7, Rgb(20, 20, 20)}}},
     Rgb(20, 20, 20),
     mmKeepTrack2,
     7},

    // Ties go to the lower index, whichever of the two tied colours it holds.
    {"Luminance_Tie", {White, {{40, RedAbove}, {90, GreenBelow}}}, Grey100, mmLuminanceOnly, 40},
    {"Luminance_TieSwapped",
     {White, {{40, GreenBelow}, {90, RedAbove}}},
     Grey100,
     mmLuminanceOnly,
     40},
    {"KeepTrack_Tie", {White, {{40, RedAbove}, {90, GreenBelow}}}, Grey100, mmKeepTrack, 40},
    {"KeepTrack_TieSwapped", {White, {{40, GreenBelow}, {90, RedAbove}}}, Grey100, mmKeepTrack, 40},
    {"KeepTrack2_Tie", {White, {{40, RedAbove}, {90, GreenBelow}}}, Grey100, mmKeepTrack2, 40},
    {"KeepTrack2_TieSwapped",
     {White, {{40, GreenBelow}, {90, RedAbove}}},
     Grey100,
     mmKeepTrack2,
     40},
    {"Luminance_DuplicateEntry",
     {White, {{2, Grey100}, {9, Grey100}}},
     Grey100,
     mmLuminanceOnly,
     2},
    {"KeepTrack_DuplicateEntry", {White, {{2, Grey100}, {9, Grey100}}}, Grey100, mmKeepTrack, 2},
    {"KeepTrack2_DuplicateEntry", {White, {{2, Grey100}, {9, Grey100}}}, Grey100, mmKeepTrack2, 2},

    // The perceptual rules have no bound: white finds the black of an empty palette.
    {"Empty_Redmean_White", {Black, {}}, White, mmRedmean, 0},
    {"Empty_Oklab_White", {Black, {}}, White, mmOklab, 0},
    {"Empty_Ciede2000_White", {Black, {}}, White, mmCiede2000, 0},
    {"Empty_Hyab_White", {Black, {}}, White, mmHyab, 0},
    {"Redmean_DuplicateEntry", {White, {{2, Grey100}, {9, Grey100}}}, Grey100, mmRedmean, 2},
    {"Oklab_DuplicateEntry", {White, {{2, Grey100}, {9, Grey100}}}, Grey100, mmOklab, 2},
    {"Ciede2000_DuplicateEntry", {White, {{2, Grey100}, {9, Grey100}}}, Grey100, mmCiede2000, 2},
    {"Hyab_DuplicateEntry", {White, {{2, Grey100}, {9, Grey100}}}, Grey100, mmHyab, 2},
    // Greys 90 and 110 lie equally far from 100 in RGB. CIEDE2000 weighs lightness
    // differences less the further the pair lies from mid-lightness, so 90 wins there.
    {"KeepTrack_GreyTie",
     {White, {{4, Rgb(110, 110, 110)}, {8, Rgb(90, 90, 90)}}},
     Grey100,
     mmKeepTrack,
     4},
    {"Ciede2000_DarkerGreyWeighsLess",
     {White, {{4, Rgb(110, 110, 110)}, {8, Rgb(90, 90, 90)}}},
     Grey100,
     mmCiede2000,
     8},

    // Method numbers outside the list match nothing, even an exact entry.
    {"UnknownMethod7", {Grey100, {}}, Grey100, static_cast<MatchMethod>(7), -1},
    {"UnknownMethodMinus1", {Grey100, {}}, Grey100, static_cast<MatchMethod>(-1), -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, FindNearestTest, ::testing::ValuesIn(MatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Entries with distinct channel sums, so an exact entry is the only one scoring 0
// under method 0; a flags byte on each shows that only the channels count.
TEST(FindNearest, ExactEntryIsFoundUnderEveryMethod) {
    TPalette palette;
    for (std::uint32_t j = 0; j < PaletteSize; ++j)
        palette[j] = 0xA5000000 | Rgb(2 * j, j, 255 - j);
    for (MatchMethod method : AllMethods)
        for (int j = 0; j < PaletteSize; ++j)
            EXPECT_EQ(FindNearest(palette[j] & 0x00FFFFFF, palette, method), j)
                << "method " << method << ", entry " << j;
}

// Each perceptual rule picks the first entry of the smallest distance, computed here entry by
// entry; for ciede2000 this also shows that skipping entries by their bound changes nothing.
TEST(FindNearest, PerceptualRulesTakeTheFirstSmallestDistance) {
    std::uint32_t seed = 2024;
    const auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    TPalette random;
    for (TColor& entry : random)
        entry = next() & 0xFFFFFF;
    // Few distinct colours, so that ties are common.
    TPalette coarse;
    for (TColor& entry : coarse)
        entry = (next() & 0x00C0C0C0) | 0x00202020;
    const TPalette& shipped = ShippedPalette();

    const auto distance = [](MatchMethod method, TColor target, TColor entry) {
        switch (method) {
        case mmRedmean:
            return double(RedmeanDistance(target, entry));
        case mmOklab:
            return SquaredDistance(OklabFromColor(target), OklabFromColor(entry));
        case mmCiede2000:
            return DeltaE00(target, entry);
        default:
            return HyabDistance(CieLabFromColor(target), CieLabFromColor(entry));
        }
    };
    for (const TPalette* palette : std::array<const TPalette*, 3>{&shipped, &random, &coarse})
        for (MatchMethod method : PerceptualMethods) {
            const PaletteMatcher matcher(*palette, method);
            for (int i = 0; i < 300; ++i) {
                const TColor target = i < 128 ? (*palette)[i] ^ (i & 7) : next() & 0xFFFFFF;
                int expected = 0;
                for (int j = 1; j < PaletteSize; ++j)
                    if (distance(method, target, (*palette)[j]) <
                        distance(method, target, (*palette)[expected]))
                        expected = j;
                ASSERT_EQ(matcher.Find(target), expected)
                    << "method " << method << ", target " << std::hex << target;
                ASSERT_EQ(FindNearest(target, *palette, method), expected);
            }
        }
}

TEST(ChannelPenalty, TwiceTheDifferenceTimesTheWeight) {
    struct Case {
        std::int32_t a, b, w, expected;
    };
    const Case cases[] = {
        {7, 7, 500, 0},        {3, 1, 0, 0},           {1, 3, 10, 40},
        {3, 1, 10, 40},        {192, 255, 510, 64260}, {255, 192, 510, 64260},
        {0, 255, 510, 260100}, {255, 0, 510, 260100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChannelPenalty(c.a, c.b, c.w), c.expected)
            << "a " << c.a << ", b " << c.b << ", w " << c.w;
}

} // namespace
