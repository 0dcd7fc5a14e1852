#include "cli/arguments/decimal_number.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace velloran {

std::optional<long> ParseDecimal(std::string_view text) {
    if (text.empty() ||
        !std::ranges::all_of(text, [](unsigned char c) { return std::isdigit(c) != 0; }))
        return std::nullopt;
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? value : std::numeric_limits<long>::max();
}

} // namespace velloran
