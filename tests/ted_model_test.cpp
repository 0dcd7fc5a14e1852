#include "core/palette/palette_formats.h"
#include "core/palette/ted_model.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <limits>

using namespace velloran;
using velloran::testing::Rgb;
using velloran::testing::ShippedPalette;
using velloran::testing::ThrowsError;

namespace {

TEST(TedModel, DefaultsGiveTheShippedPalette) {
    EXPECT_EQ(TedModelPalette(), ShippedPalette());
}

struct ModelCase {
    const char* what;
    TedModelParameters parameters;
    int code;
    TColor expected;
};

// Worked by hand from the model: Y = contrast * luma + brightness, U and V = contrast *
// saturation * cos and sin of the hue's angle, R = Y + 1.140 V, G = Y - 0.396 U - 0.581 V,
// B = Y + 2.029 U, each clamped, then 255 * (x / 255) ^ (gammaIn / gammaOut).
const ModelCase kModelCases[] = {
    // No chroma: a grey of 255 * (96 / 255) ^ (2.8 / 2.2) = 73.6 at luminance 3.
    {"saturation 0", {0, 1.2, 0, 2.8, 2.2}, 0x32, Rgb(0x4A, 0x4A, 0x4A)},
    {"saturation 0, luminance 1", {0, 1.2, 0, 2.8, 2.2}, 0x1E, Rgb(0x26, 0x26, 0x26)},
    // Twice the chroma drives blue past 255 and green below 0.
    {"saturation 80", {80, 1.2, 0, 2.8, 2.2}, 0x1E, Rgb(0x39, 0x04, 0xF7)},
    {"contrast 1", {40, 1.0, 0, 2.8, 2.2}, 0x46, Rgb(0x59, 0x56, 0xBB)},
    // Black lifts to 255 * (20 / 255) ^ (2.8 / 2.2) = 9.99.
    {"brightness 20, black", {40, 1.2, 20, 2.8, 2.2}, 0x00, Rgb(0x0A, 0x0A, 0x0A)},
    {"brightness 20", {40, 1.2, 20, 2.8, 2.2}, 0x46, Rgb(0x85, 0x83, 0xFF)},
    // No gamma change: Y 96, U -9.37, V 47.08 give 149.67, 72.36, 77.00.
    {"gammas equal", {40, 1.2, 0, 2.2, 2.2}, 0x32, Rgb(0x96, 0x48, 0x4D)},
    {"gammas swapped", {40, 1.2, 0, 2.2, 2.8}, 0x32, Rgb(0xA8, 0x5F, 0x64)},
};

TEST(TedModel, ParametersGiveTheColoursWorkedByHand) {
    for (const ModelCase& c : kModelCases)
        EXPECT_EQ(TedModelPalette(c.parameters)[c.code], c.expected) << c.what;
}

// Where the model's arithmetic would give NaN or infinity (0 x infinity for a gamma near 0),
// which a channel cannot hold.
TEST(TedModel, ParametersItCannotModelAreRefused) {
    struct Refused {
        TedModelParameters parameters;
        const char* message;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const Refused cases[] = {
        {{40, 1.2, 0, 2.8, 1e-9}, "The TED model's output gamma must be from 0.01 to 100"},
        {{40, 1.2, 0, 0, 2.2}, "The TED model's input gamma must be from 0.01 to 100"},
        {{40, 1.2, 0, -2.8, 2.2}, "The TED model's input gamma must be from 0.01 to 100"},
        {{40, 1.2, 0, 2.8, 500}, "The TED model's output gamma must be from 0.01 to 100"},
        {{40, 1.2, 0, nan, 2.2}, "The TED model's input gamma must be from 0.01 to 100"},
        {{infinity, 1.2, 0, 2.8, 2.2},
         "The TED model's saturation must be from -1000000 to 1000000"},
        {{40, 1e300, 0, 2.8, 2.2}, "The TED model's contrast must be from -1000000 to 1000000"},
        {{40, 1.2, -nan, 2.8, 2.2}, "The TED model's brightness must be from -1000000 to 1000000"},
    };
    for (const Refused& c : cases)
        EXPECT_TRUE(
            ThrowsError([&] { TedModelPalette(c.parameters); }, ErrorCode::InvalidOp, c.message));
    // The ends of the ranges give a palette, of colours without a flags byte.
    for (const TedModelParameters ends : {TedModelParameters{1e6, -1e6, 1e6, 0.01, 100},
                                          TedModelParameters{-1e6, 1e6, -1e6, 100, 0.01}})
        for (const TColor color : TedModelPalette(ends))
            EXPECT_LE(color, 0xFFFFFFu);
}

} // namespace
