#include "project/color_choice.h"

#include "core/gradient/fade_table.h"
#include "core/palette/code_text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace velloran {

namespace {

// The whole text as a hex number of at most maxDigits digits, with no sign.
std::optional<unsigned> ParseHex(std::string_view text, std::size_t maxDigits) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.size() > maxDigits || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): from_chars is given the end.
    const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

bool RemovePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

} // namespace

std::optional<int> ParseCode(std::string_view text) {
    if (!RemovePrefix(text, "$") && !RemovePrefix(text, "0x"))
        RemovePrefix(text, "0X");
    const auto value = ParseHex(text, 2);
    if (!value || *value >= PaletteSize)
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<ColorChoice> ParseColorChoice(std::string_view text) {
    if (!RemovePrefix(text, "#")) {
        const auto code = ParseCode(text);
        return code ? std::optional(CodeChoice(*code)) : std::nullopt;
    }
    const auto rgb = text.size() == 6 ? ParseHex(text, 6) : std::nullopt;
    if (!rgb)
        return std::nullopt;
    return ColorChoice{std::nullopt, (*rgb >> 16) | (*rgb & 0xFF00) | (*rgb & 0xFF) << 16};
}

std::variant<std::vector<int>, std::string> ParseCodeList(std::string_view text) {
    // A message quotes no more of a long text than a person reads.
    const std::string quoted =
        "'" + (text.size() > 40 ? std::string(text.substr(0, 40)) + "..." : std::string(text)) +
        "'";
    std::vector<int> codes;
    for (;;) {
        const std::size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        item.remove_prefix(std::min(item.find_first_not_of(' '), item.size()));
        item.remove_suffix(item.size() - std::min(item.find_last_not_of(' ') + 1, item.size()));
        const std::size_t dash = item.find('-');
        const auto first = ParseCode(item.substr(0, dash));
        const auto last = dash == item.npos ? first : ParseCode(item.substr(dash + 1));
        if (!first || !last)
            return quoted + " is not a list of codes 00-7F and ranges such as 00-0F,71";
        const int step = *last < *first ? -1 : 1;
        for (int code = *first; code != *last + step; code += step)
            codes.push_back(code);
        if (codes.size() > MaxFadeCodes)
            return quoted + " holds more than " + std::to_string(MaxFadeCodes) +
                   " codes, the most a fade table takes (every code twice)";
        if (comma == text.npos)
            return codes;
        text.remove_prefix(comma + 1);
    }
}

std::string ColorText(TColor color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<unsigned>(GetR(color)),
                  static_cast<unsigned>(GetG(color)), static_cast<unsigned>(GetB(color)));
    return text;
}

std::string CodeListText(const std::vector<int>& codes) {
    std::string text;
    for (std::size_t i = 0; i < codes.size();) {
        // The longest run from here that goes up or down by one.
        std::size_t end = i + 1;
        const int step = end < codes.size() ? codes[end] - codes[i] : 0;
        if (step == 1 || step == -1)
            while (end < codes.size() && codes[end] - codes[end - 1] == step)
                ++end;
        if (!text.empty())
            text += ',';
        if (end - i >= 3) {
            text += CodeText(codes[i]) + '-' + CodeText(codes[end - 1]);
        } else {
            end = i + 1;
            text += CodeText(codes[i]);
        }
        i = end;
    }
    return text;
}

std::string ColorChoiceText(const ColorChoice& choice) {
    return choice.code ? CodeText(*choice.code) : ColorText(choice.color);
}

} // namespace velloran
