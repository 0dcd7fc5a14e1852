/*
 * Checks how many distinct colours a palette holds and how the codes of two palettes rank by
 * colour difference, starting from all-zero palettes so that a few placed entries decide the
 * result.
 */
#include "core/palette/palette_measures.h"
#include "test_support.h"

#include <gtest/gtest.h>

using namespace velloran;
using velloran::testing::Rgb;

namespace {

TEST(DistinctColours, CountsColoursNotFlags) {
    TPalette palette{}; // all black
    palette[1] = Rgb(0xFF, 0xFF, 0xFF);
    // Differs from entry 1 in the flags byte alone, so the count stays at three.
    palette[2] = Rgb(0xFF, 0xFF, 0xFF) | 0x01000000;
    palette[3] = Rgb(0xFF, 0xFF, 0xFE);
    EXPECT_EQ(DistinctColours(palette), 3);
}

// Black against white is 100 (L* 0 and 100, weighted 1 at their mean of 50).
TEST(CodeDifferences, LargestFirstEqualOnesInCodeOrder) {
    const TPalette a{};
    TPalette b{};
    b[0x40] = Rgb(0xFF, 0xFF, 0xFF);
    b[0x05] = Rgb(0xFF, 0xFF, 0xFF);
    b[0x7F] = Rgb(0x77, 0x77, 0x77);
    const auto differences = CodeDifferences(a, b);
    EXPECT_EQ(differences[0].code, 0x05);
    EXPECT_NEAR(differences[0].deltaE00, 100, 1e-3);
    EXPECT_EQ(differences[1].code, 0x40);
    EXPECT_NEAR(differences[1].deltaE00, 100, 1e-3);
    EXPECT_EQ(differences[2].code, 0x7F);
    EXPECT_EQ(differences[3].code, 0x00);
    EXPECT_EQ(differences[3].deltaE00, 0);
    // Unchanged codes follow in order, 0x7F having moved ahead.
    EXPECT_EQ(differences[127].code, 0x7E);
}

} // namespace
