#include "cli/arguments/color_stop_argument.h"

#include <charconv>

namespace velloran {

namespace {

// Plain decimals only: no sign, exponent, infinity or NaN.
std::optional<double> ParsePercentage(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789.") != text.npos)
        return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): from_chars is given the end.
    const auto [stop, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (error != std::errc() || stop != end || value > 100)
        return std::nullopt;
    return value;
}

} // namespace

std::variant<BarStop, std::string> ParseColorStop(std::string_view text) {
    const std::size_t at = text.find('@');
    const std::string_view colorText = text.substr(0, at);
    const auto color = ParseColorChoice(colorText);
    if (!color)
        return "'" + std::string(colorText) + "' is not a palette code 00-7F or a colour #RRGGBB";
    if (at == text.npos)
        return BarStop{*color, std::nullopt};
    const auto position = ParsePercentage(text.substr(at + 1));
    if (!position)
        return "'" + std::string(text) + "': the position is not a number 0-100";
    return BarStop{*color, position};
}

} // namespace velloran
