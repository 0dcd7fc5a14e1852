#include "core/app_dir.h"
#include "core/error.h"
#include "core/gradient/extended.h"
#include "core/gradient/gradient_run.h"
#include "core/palette/palette_file.h"
#include "test_support.h"

#include <cfloat>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

using namespace velloran;
using velloran::testing::ThrowsError;

namespace {

// Every extended type this build can compute in must round exactly alike.
template <typename E> class ExtendedTest : public ::testing::Test {};

#if LDBL_MANT_DIG == 64
using ExtendedTypes = ::testing::Types<long double, SoftwareExtended>;
#else
using ExtendedTypes = ::testing::Types<SoftwareExtended>;
#endif

struct TypeName {
    template <typename E> static std::string GetName(int) {
        return std::is_same_v<E, long double> ? "Native" : "Software";
    }
};

TYPED_TEST_SUITE(ExtendedTest, ExtendedTypes, TypeName);

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

TYPED_TEST(ExtendedTest, RoundsToNearestWithTiesToEven) {
    using E = TypeParam;
    const struct {
        E value;
        std::int64_t expected;
    } cases[] = {
        {E(0.5), 0},
        {E(1.5), 2},
        {E(2.5), 2},
        {E(-0.5), 0},
        {E(-1.5), -2},
        {E(-2.5), -2},
        {E(0.5) - E(0x1p-64), 0},
        {E(2.5) + E(0x1p-62), 3},
        {Divide<E>(7, 3), 2},
        {Divide<E>(-8, 3), -3},
        {E(0x1p62) + E(0.5), std::int64_t(1) << 62},
        {E(0x1p62) + E(1.5), (std::int64_t(1) << 62) + 2},
        {E(0x1p63) - 1, kMax},
        {E(-0x1p63), kMin},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.value), c.expected) << static_cast<long double>(c.value);
}

// A result outside the 64-bit range is invalid, including 2^63 - 0.5, which rounds up to 2^63.
TYPED_TEST(ExtendedTest, RoundOutsideTheRangeIsInvalid) {
    using E = TypeParam;
    for (const E& value : {E(0x1p63) - E(0.5), E(0x1p63), E(-0x1p63) - 1, E(0x1p80), E(-0x1p80)})
        EXPECT_TRUE(ThrowsError([&] { Round(value); }, ErrorCode::InvalidOp,
                                "Invalid floating point operation"))
            << static_cast<long double>(value);
}

TYPED_TEST(ExtendedTest, DivisionByZeroFailsAsTheExtendedUnitDoes) {
    using E = TypeParam;
    EXPECT_TRUE(ThrowsError([] { Divide<E>(1, 0); }, ErrorCode::ZeroDivide,
                            "Floating point division by zero"));
    EXPECT_TRUE(ThrowsError([] { Divide<E>(-255, 0); }, ErrorCode::ZeroDivide,
                            "Floating point division by zero"));
    EXPECT_TRUE(ThrowsError([] { Divide<E>(0, 0); }, ErrorCode::InvalidOp,
                            "Invalid floating point operation"));
}

// Quotients keep 64 bits, and held as a double they are rounded again, to nearest with ties
// to even.
TYPED_TEST(ExtendedTest, QuotientsHeldAsDoublesRoundToNearestEven) {
    using E = TypeParam;
    // 191/400 as a double lies just below 0.4775, which makes row 200 of the default run 159.
    EXPECT_EQ(static_cast<double>(Divide<E>(191, 400)), 0.47749999999999998);
    EXPECT_NE(Divide<E>(1, 3), E(1.0 / 3));
    EXPECT_EQ(static_cast<double>(E(1) + E(0x1p-53)), 1.0);
    EXPECT_EQ(static_cast<double>(E(1) + E(0x3p-53)), 1.0 + 0x1p-51);
    EXPECT_EQ(static_cast<double>(E(-1) - E(0x3p-53)), -1.0 - 0x1p-51);
}

// The window's first run, as x86 computes it, on every platform and in every type.
TYPED_TEST(ExtendedTest, DefaultRunIsTheSameEverywhere) {
    RunInputs in;
    LoadPalette(AppDir() += PaletteFileName, in.palette);
    std::vector<TColor> ideals;
    const std::string text = GradientRunWith<TypeParam>(
        in, [&](std::int32_t, TColor ideal) { ideals.push_back(ideal); }, {});
    EXPECT_EQ(text, "21 31 31 31 31 41 43 43 43 43 53 53 53 53 53 53 63 63 63 63");
    ASSERT_EQ(ideals.size(), 401u);
    EXPECT_EQ(ideals[200], 0x009F9F60u);
}

} // namespace
