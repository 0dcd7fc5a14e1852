#pragma once

#include "core/colour/color.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velloran {

// A colour as a design holds it: a palette code, whose colour comes from the palette in use, or
// a colour of its own.
struct ColorChoice {
    std::optional<int> code;
    TColor color = 0;

    TColor ColorIn(const TPalette& palette) const { return code ? palette[*code] : color; }

    bool operator==(const ColorChoice&) const = default;
};

inline ColorChoice CodeChoice(int code) {
    return {code, 0};
}

// "3A", "$3A" or "0x3A": one or two hex digits, 00-7F.
std::optional<int> ParseCode(std::string_view text);
// A code as above or "#RRGGBB".
std::optional<ColorChoice> ParseColorChoice(std::string_view text);
// Codes and ranges separated by commas, in the order given: "00-0F,71", "7F-70, 05"; a range
// runs down when its first end is the higher. At most MaxFadeCodes codes, a fade table's: the
// codes, or why the text is not such a list, as a message that quotes it (its start, when long).
std::variant<std::vector<int>, std::string> ParseCodeList(std::string_view text);
// The codes as ParseCodeList reads them back, runs of three or more as ranges: "00-0F,71".
std::string CodeListText(const std::vector<int>& codes);

// "#RRGGBB", upper-case.
std::string ColorText(TColor color);
// As ParseColorChoice reads it back: "3A" or "#RRGGBB".
std::string ColorChoiceText(const ColorChoice& choice);

} // namespace velloran
