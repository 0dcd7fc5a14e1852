#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velloran {

// Every assembler here, and C, takes such a name as a label: a letter or _, then letters,
// digits or _.
bool IsLabel(std::string_view text);

// The ways a fade's tables are laid out: by-step, by-colour.
std::vector<std::string> LayoutNames();

} // namespace velloran
