#pragma once

#include "project/project.h"

#include <string>
#include <string_view>
#include <variant>

namespace velloran {

// A stop of a bar as the user writes it: a colour ("3A" or "#RRGGBB"), optionally followed by
// "@" and its position in percent, 0-100, decimals allowed ("06@12.5"). The stop, or why the
// text is not one, as a message that quotes it.
std::variant<BarStop, std::string> ParseColorStop(std::string_view text);

} // namespace velloran
