#pragma once

#include <string>

namespace velloran {

// A palette index as the user writes it in source: upper-case hex, at least
// two digits ("00" ... "7F").
std::string CodeText(int index);

} // namespace velloran
