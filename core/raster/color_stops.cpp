#include "core/raster/color_stops.h"

#include "core/shortest_decimal.h"

#include <algorithm>
#include <boost/multiprecision/cpp_int.hpp>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace velloran {

namespace {

namespace mp = boost::multiprecision;
// Whole numbers of any size, each operation worked out at once (no expression templates).
using Integer = mp::number<mp::cpp_int_backend<>, mp::et_off>;

// num / den exactly, num 0 or more and den above 0. Never reduced: nothing here needs it.
struct Fraction {
    Integer num, den = 1;

    friend bool operator<(const Fraction& a, const Fraction& b) {
        return a.num * b.den < b.num * a.den;
    }
};

// The shortest decimal that reads back as the position; below 0 or not a number is 0, above 100
// is 100.
Fraction Written(double position) {
    const Decimal written = ShortestDecimal(position > 0 ? std::min(position, 100.0) : 0);
    const Integer digits = written.digits;
    const Integer scale = pow(Integer(10), std::abs(written.exponent));
    return written.exponent >= 0 ? Fraction{digits * scale} : Fraction{digits, scale};
}

// The nearest whole number, halves to even.
Integer Rounded(const Fraction& x) {
    Integer whole, rest;
    divide_qr(x.num, x.den, whole, rest);
    const int side = Integer(2 * rest).compare(x.den);
    if (side > 0 || (side == 0 && bit_test(whole, 0)))
        ++whole;
    return whole;
}

// The nearest double, halves to even.
double Nearest(const Fraction& x) {
    if (x.num == 0)
        return 0;
    // A quotient of 54 bits or more, x = q 2^exponent: 53 bits to keep, one to round by, and what
    // lies below it (the remainder too) only to tell a half from more.
    const auto shift = 54 + static_cast<int>(msb(x.den)) - static_cast<int>(msb(x.num));
    Integer q, rest;
    if (shift >= 0)
        divide_qr(Integer(x.num << shift), x.den, q, rest);
    else
        divide_qr(x.num, Integer(x.den << -shift), q, rest);
    int exponent = -shift;
    bool below = rest != 0;
    for (; msb(q) > 53; q >>= 1, ++exponent)
        below = below || bit_test(q, 0);
    const bool half = bit_test(q, 0);
    q >>= 1;
    ++exponent;
    if (half && (below || bit_test(q, 0)))
        ++q;
    return std::ldexp(static_cast<double>(q), exponent);
}

std::vector<Fraction> ExactPositions(std::span<const ColorStop> stops) {
    const std::size_t n = stops.size();
    std::vector<Fraction> positions(n);
    std::vector<bool> given(n);
    Fraction largest;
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
        const Fraction& from = positions[i - 1];
        const Fraction& to = positions[next];
        const Integer gaps = next - i + 1;
        for (std::size_t j = i; j < next; ++j) {
            const Integer step = j - i + 1;
            positions[j] = {from.num * to.den * (gaps - step) + to.num * from.den * step,
                            from.den * to.den * gaps};
        }
        i = next;
    }
    return positions;
}

} // namespace

std::vector<double> StopPositions(std::span<const ColorStop> stops) {
    std::vector<double> positions;
    for (const Fraction& p : ExactPositions(stops))
        positions.push_back(Nearest(p));
    return positions;
}

std::vector<std::int32_t> StopEntries(std::span<const ColorStop> stops, std::int32_t entries) {
    std::vector<std::int32_t> at;
    for (const Fraction& p : ExactPositions(stops))
        at.push_back(static_cast<std::int32_t>(Rounded({p.num * (entries - 1), p.den * 100})));
    return at;
}

std::vector<ColorStop> MirroredStops(std::span<const ColorStop> stops) {
    // Each given position halved, or 100 minus that, exactly; then the nearest double.
    const auto placed = [](const ColorStop& stop, bool back) {
        if (!stop.position)
            return stop;
        const Fraction given = Written(*stop.position);
        const Integer half = back ? given.den * 200 - given.num : given.num;
        return ColorStop{stop.color, Nearest({half, given.den * 2})};
    };
    std::vector<ColorStop> mirrored;
    for (const ColorStop& stop : stops)
        mirrored.push_back(placed(stop, false));
    for (std::size_t i = stops.size(); i-- > 1;)
        mirrored.push_back(placed(stops[i - 1], true));
    return mirrored;
}

// The shortest position P of 0-100 with round(P / 100 (entries - 1)) = entry. Whole percents,
// then tenths: a tenth is under half an entry of the longest bar. At each, the two nearest the
// entry's own place (or 100 where that lies beyond), the nearer first; where the one lands, so
// does it.
double PositionOnEntry(std::int32_t entry, std::int32_t entries) {
    if (entries < 2)
        return 0;
    for (int scale = 1;; scale *= 10) {
        const Fraction place{Integer(entry) * 100 * scale, entries - 1};
        const Integer below = place.num / place.den;
        const bool upFirst = Integer(2 * (place.num - below * place.den)) > place.den;
        for (Integer units : {upFirst ? below + 1 : below, upFirst ? below : below + 1}) {
            units = std::min(units, Integer(100 * scale));
            if (Rounded({units * (entries - 1), Integer(100) * scale}) == entry)
                return static_cast<double>(units) / scale;
        }
    }
}

} // namespace velloran
