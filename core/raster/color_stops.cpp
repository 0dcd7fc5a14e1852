#include "core/raster/color_stops.h"

#include <algorithm>
#include <boost/multiprecision/cpp_int.hpp>
#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <iterator>

namespace velloran {

namespace {

using boost::multiprecision::cpp_int;
using boost::multiprecision::cpp_rational;

// The shortest decimal that reads back as the position, exactly; below 0 or not a number is 0,
// above 100 is 100.
cpp_rational Written(double position) {
    const double clamped = position > 0 ? std::min(position, 100.0) : 0;
    char text[32];
    const char* end =
        std::to_chars(std::begin(text), std::end(text), clamped, std::chars_format::scientific).ptr;
    // d.ddde±x: the digits, then the power of ten of the last one.
    cpp_int digits = 0;
    int power = 0;
    const char* c = text;
    for (; *c != 'e'; ++c)
        if (*c != '.') {
            digits = digits * 10 + (*c - '0');
            power -= c != text; // a digit after the point
        }
    int exponent = 0;
    std::from_chars(c + (c[1] == '+' ? 2 : 1), end, exponent);
    power += exponent;
    const cpp_int scale = pow(cpp_int(10), std::abs(power));
    return power >= 0 ? cpp_rational(digits * scale) : cpp_rational(digits, scale);
}

// The nearest whole number to x, which is 0 or more; halves to even.
cpp_int Rounded(const cpp_rational& x) {
    cpp_int whole, rest;
    divide_qr(numerator(x), denominator(x), whole, rest);
    const int side = cpp_int(2 * rest).compare(denominator(x));
    if (side > 0 || (side == 0 && bit_test(whole, 0)))
        ++whole;
    return whole;
}

std::vector<cpp_rational> ExactPositions(std::span<const ColorStop> stops) {
    const std::size_t n = stops.size();
    std::vector<cpp_rational> positions(n);
    std::vector<bool> given(n);
    cpp_rational largest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::optional<double> p = stops[i].position;
        if (!p && i == 0)
            p = 0;
        else if (!p && i + 1 == n)
            p = 100;
        if (p) {
            // Raised before the open ones are spread, so that they lie between raised neighbours.
            largest = std::max(largest, Written(*p));
            positions[i] = largest;
            given[i] = true;
        }
    }
    for (std::size_t i = 1; i < n; ++i) {
        if (given[i])
            continue;
        std::size_t next = i;
        while (!given[next])
            ++next;
        const cpp_rational from = positions[i - 1], span = positions[next] - from;
        const cpp_int gaps = next - i + 1;
        for (std::size_t j = i; j < next; ++j)
            positions[j] = from + span * cpp_int(j - i + 1) / gaps;
        i = next;
    }
    return positions;
}

} // namespace

std::vector<double> StopPositions(std::span<const ColorStop> stops) {
    std::vector<double> positions;
    for (const cpp_rational& p : ExactPositions(stops))
        positions.push_back(static_cast<double>(p)); // the nearest double
    return positions;
}

std::vector<std::int32_t> StopEntries(std::span<const ColorStop> stops, std::int32_t entries) {
    std::vector<std::int32_t> at;
    for (const cpp_rational& p : ExactPositions(stops))
        at.push_back(static_cast<std::int32_t>(Rounded(p * (entries - 1) / 100)));
    return at;
}

std::vector<ColorStop> MirroredStops(std::span<const ColorStop> stops) {
    // Each given position halved, or 100 minus that, exactly; then the nearest double.
    const auto placed = [](const ColorStop& stop, bool back) {
        if (!stop.position)
            return stop;
        const cpp_rational half = Written(*stop.position) / 2;
        return ColorStop{stop.color, static_cast<double>(back ? cpp_rational(100 - half) : half)};
    };
    std::vector<ColorStop> mirrored;
    for (const ColorStop& stop : stops)
        mirrored.push_back(placed(stop, false));
    for (std::size_t i = stops.size(); i-- > 1;)
        mirrored.push_back(placed(stops[i - 1], true));
    return mirrored;
}

double PositionOnEntry(std::int32_t entry, std::int32_t entries) {
    if (entries < 2)
        return 0;
    // Whole tenths of a percent, then the double nearest that many tenths.
    return static_cast<double>(Rounded(cpp_rational(cpp_int(entry) * 1000, entries - 1))) / 10;
}

} // namespace velloran
