#include "core/shortest_decimal.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <version>

namespace velloran {

namespace {

// d.ddde±x, as printf's %e and std::to_chars' scientific write it.
Decimal FromScientific(const char* text) {
    Decimal decimal;
    const char* c = text;
    if (*c == '-') {
        decimal.negative = true;
        ++c;
    }
    const char* first = c;
    for (; *c != 'e'; ++c)
        if (*c != '.') {
            decimal.digits = decimal.digits * 10 + std::uint64_t(*c - '0');
            decimal.exponent -= c != first; // a digit after the point
        }
    decimal.exponent += int(std::strtol(c + 1, nullptr, 10));
    return decimal;
}

double Value(const Decimal& decimal) {
    char text[48];
    std::snprintf(text, sizeof text, "%s%" PRIu64 "e%d", decimal.negative ? "-" : "",
                  decimal.digits, decimal.exponent);
    return std::strtod(text, nullptr);
}

} // namespace

Decimal ShortestDecimalByPrintf(double value) {
    // printf rounds to the nearest decimal of each length. Where that one does not read back,
    // the one on the value's other side still may, as beside a power of two, whose doubles
    // below lie twice as close as those above.
    for (int precision = 0;; ++precision) {
        char text[48];
        std::snprintf(text, sizeof text, "%.*e", precision, value);
        Decimal nearest = FromScientific(text);
        if (Value(nearest) == value || precision == 16)
            return nearest;
        Decimal other = nearest;
        const bool above = (Value(nearest) > value) != nearest.negative;
        if (above && other.digits > 0)
            --other.digits;
        else if (!above)
            ++other.digits;
        if (Value(other) == value)
            return other;
    }
}

Decimal ShortestDecimal(double value) {
#if defined(__cpp_lib_to_chars)
    char text[48];
    *std::to_chars(std::begin(text), std::end(text) - 1, value, std::chars_format::scientific).ptr =
        '\0';
    return FromScientific(text);
#else
    return ShortestDecimalByPrintf(value);
#endif
}

std::string FixedText(const Decimal& decimal) {
    const std::string sign = decimal.negative ? "-" : "";
    const std::string digits = std::to_string(decimal.digits);
    if (decimal.exponent >= 0)
        return sign + digits + std::string(std::size_t(decimal.exponent), '0');
    const auto fraction = std::size_t(-decimal.exponent);
    const std::string padded =
        std::string(fraction + 1 > digits.size() ? fraction + 1 - digits.size() : 0, '0') + digits;
    const std::size_t point = padded.size() - fraction;
    return sign + padded.substr(0, point) + "." + padded.substr(point);
}

} // namespace velloran
