#pragma once

#include <optional>
#include <string_view>

namespace velloran {

// The whole text as a decimal number, digits only: leading zeros change nothing, as a user
// expects, rather than meaning octal. Too many digits give the largest long.
std::optional<long> ParseDecimal(std::string_view text);

// The whole text as a number written plainly: digits, a point and digits after it if any, and a
// minus in front for one below zero ("-12.5"). Nothing else: no sign +, blank, exponent or hex,
// so that every option reads a number alike.
std::optional<double> ParseDecimalNumber(std::string_view text);

} // namespace velloran
