#include "core/shortest_decimal.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace velloran {
void PrintTo(const Decimal& decimal, std::ostream* out) {
    *out << (decimal.negative ? "-" : "") << decimal.digits << "e" << decimal.exponent;
}
} // namespace velloran

using namespace velloran;

namespace {

TEST(ShortestDecimal, DigitsAndThePowerOfTheLastOne) {
    const struct {
        double value;
        Decimal decimal;
        const char* fixed;
    } cases[] = {
        {8.6, {false, 86, -1}, "8.6"},
        {0, {false, 0, 0}, "0"},
        {100, {false, 1, 2}, "100"},
        {1e-7, {false, 1, -7}, "0.0000001"},
        {0.1 + 0.2, {false, 30000000000000004, -17}, "0.30000000000000004"},
        {-26.7, {true, 267, -1}, "-26.7"},
        {1e22, {false, 1, 22}, "10000000000000000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortestDecimal(c.value), c.decimal) << c.fixed;
        EXPECT_EQ(FixedText(ShortestDecimal(c.value)), c.fixed);
    }
}

#if defined(__cpp_lib_to_chars) && !defined(_WIN32)
// Where the standard library cannot write a double, the printf way must give what to_chars
// gives: every power of two (beside which the nearest decimal may not read back while the one
// on the other side does), positions as typed, and random doubles of every size. Not on
// Windows, which never takes that way, and whose C library reads 3839223843572815e-254 as
// 2^-792, a double that needs 17 digits.
TEST(ShortestDecimal, PrintfWayEqualsToChars) {
    std::vector<double> values;
    for (int power = -1074; power <= 1023; ++power)
        values.push_back(std::ldexp(1.0, power));
    for (int thousandths = 0; thousandths <= 100000; thousandths += 7)
        values.push_back(thousandths / 1000.0);
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> percent(0, 100);
    for (int i = 0; i < 100000; ++i) {
        values.push_back(percent(random));
        const std::uint64_t bits = random();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        if (std::isfinite(any))
            values.push_back(any);
    }
    for (const double value : values)
        ASSERT_EQ(ShortestDecimalByPrintf(value), ShortestDecimal(value)) << std::hexfloat << value;
}
#endif

#if defined(__cpp_lib_to_chars)

// Positions, 0-100, are written in full as to_chars writes them.
TEST(ShortestDecimal, FixedTextOfAPositionEqualsToChars) {
    std::mt19937_64 random(2);
    std::uniform_real_distribution<double> percent(0, 100);
    for (int i = 0; i < 100000; ++i) {
        const double value = i < 1000 ? i / 10.0 : percent(random);
        char text[400];
        char* end =
            std::to_chars(std::begin(text), std::end(text), value, std::chars_format::fixed).ptr;
        ASSERT_EQ(FixedText(ShortestDecimal(value)), std::string(text, end)) << value;
    }
}
#endif

} // namespace
