#pragma once

#include <optional>
#include <string_view>

namespace velloran {

// The whole text as a decimal number, digits only: leading zeros change nothing, as a user
// expects, rather than meaning octal. Too many digits give the largest long.
std::optional<long> ParseDecimal(std::string_view text);

} // namespace velloran
