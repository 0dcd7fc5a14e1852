#pragma once

#include <span>
#include <string>
#include <string_view>

namespace velloran {

// The name the user most likely meant by a misspelt one: the nearest by edits (a letter added,
// dropped, changed or two swapped), at most two away; empty when none is that near.
std::string ClosestName(std::string_view typed, std::span<const std::string> names);

} // namespace velloran
