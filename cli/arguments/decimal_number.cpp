#include "cli/arguments/decimal_number.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace velloran {

namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; });
}

} // namespace

std::optional<long> ParseDecimal(std::string_view text) {
    if (!AllDigits(text))
        return std::nullopt;
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : std::numeric_limits<long>::max();
}

std::optional<double> ParseDecimalNumber(std::string_view text) {
    const std::string_view number = text.substr(text.starts_with('-') ? 1 : 0);
    const std::size_t point = number.find('.');
    if (!AllDigits(number.substr(0, point)) ||
        (point != number.npos && !AllDigits(number.substr(point + 1))))
        return std::nullopt;
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return value;
}

} // namespace velloran
