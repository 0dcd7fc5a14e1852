#include "cli/arguments/color_stop_argument.h"

#include "cli/arguments/decimal_number.h"

namespace velloran {

namespace {

// A plain decimal 0-100, with no sign.
std::optional<double> ParsePercentage(std::string_view text) {
    const std::optional<double> value = ParseDecimalNumber(text);
    if (!value || text.starts_with('-') || *value > 100)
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
