#pragma once

#include "cli/arguments/color_argument.h"
#include "core/raster/color_stops.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace velloran {

// A stop of a bar as the user writes it: a colour argument, optionally followed by "@" and its
// position in percent, 0-100, decimals allowed ("06@12.5").
struct ColorStopArgument {
    ColorArgument color;
    std::optional<double> position;

    ColorStop In(const TPalette& palette) const { return {color.ColorIn(palette), position}; }
};

// The stop, or why the text is not one, as a message that quotes it.
std::variant<ColorStopArgument, std::string> ParseColorStop(std::string_view text);

} // namespace velloran
