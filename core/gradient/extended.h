#pragma once

#include "core/error.h"

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <type_traits>

// A gradient must come out the same to the last bit wherever it is made, so the run computes in
// the 80-bit extended format: a 64-bit significand, rounded to nearest, ties to even. Where long
// double is that format (GCC, Clang and MinGW on x86) the hardware does it; elsewhere (ARM64,
// MSVC) Boost does it in software, bit for bit the same.
namespace velloran {

using SoftwareExtended = boost::multiprecision::cpp_bin_float_double_extended;

#if LDBL_MANT_DIG == 64 && !defined(VELLORAN_SOFTWARE_EXTENDED)
using Extended = long double;
#else
using Extended = SoftwareExtended;
#endif

// The nearest integer, ties to even, of a value that fits. The hardware rounds in one
// instruction; Boost's own llrint rounds halves away from zero, so its ties are decided here.
inline std::int64_t NearestInteger(long double x) {
    return std::llrint(x);
}
inline std::int64_t NearestInteger(const SoftwareExtended& x) {
    // Both conversions are exact: truncation of a value that fits, and the remainder, whose
    // size is below one.
    static const SoftwareExtended half = 0.5, minusHalf = -0.5;
    auto whole = static_cast<std::int64_t>(x);
    const SoftwareExtended rest = x - whole;
    const bool odd = whole % 2 != 0;
    if (rest > half || (rest == half && odd))
        ++whole;
    else if (rest < minusHalf || (rest == minusHalf && odd))
        --whole;
    return whole;
}

// Division with the extended unit's faults: x/0 and 0/0 are errors, not infinities or NaNs.
template <typename E> E Divide(std::type_identity_t<E> dividend, std::type_identity_t<E> divisor) {
    if (divisor == 0) {
        if (dividend == 0)
            throw Error(ErrorCode::InvalidOp, "Invalid floating point operation");
        throw Error(ErrorCode::ZeroDivide, "Floating point division by zero");
    }
    return dividend / divisor;
}

// Nearest integer, ties to even; a result outside the 64-bit range is an invalid operation.
template <typename E> std::int64_t Round(const E& x) {
    // Fits from -2^63 up to, not including, 2^63 - 0.5, which rounds up to 2^63. Near 2^63 a
    // 64-bit significand steps by 0.5, so adding 0.5 is exact where it decides.
    static const E lowest = -0x1p63, half = 0.5, limit = 0x1p63;
    if (!(x >= lowest && x + half < limit))
        throw Error(ErrorCode::InvalidOp, "Invalid floating point operation");
    return NearestInteger(x);
}

// One colour channel of a gradient: its start and change per row are doubles. The hardware
// reads a double as an operand directly; the software type, whose conversion from a double is
// slow, holds them converted once (it holds every double exactly).
template <typename E> struct Channel {
    using Held = std::conditional_t<std::is_floating_point_v<E>, double, E>;
    Held start;
    Held perRow;
};

} // namespace velloran
