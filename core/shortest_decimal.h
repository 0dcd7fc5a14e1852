#pragma once

#include <cstdint>
#include <string>

namespace velloran {

// A finite double as the fewest significant decimal digits that read back as it, the nearest of
// them where several do, and the power of ten of the last digit: 8.6 is 86 and -1. What
// std::to_chars writes, for the same number on every platform.
struct Decimal {
    bool negative = false;
    std::uint64_t digits = 0;
    int exponent = 0;

    bool operator==(const Decimal&) const = default;
};

Decimal ShortestDecimal(double value);

// The same, found with printf and strtod alone, for a standard library that cannot write a
// double with std::to_chars (emscripten's); its tests hold it equal to std::to_chars.
Decimal ShortestDecimalByPrintf(double value);

// The decimal in fixed notation, every digit written out: 1e-7 is "0.0000001".
std::string FixedText(const Decimal& decimal);

} // namespace velloran
