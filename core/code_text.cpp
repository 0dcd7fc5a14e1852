#include "core/code_text.h"

#include <cstdio>

namespace velloran {

std::string CodeText(int index) {
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, "%02X", static_cast<unsigned>(index));
    return {buffer, static_cast<std::size_t>(length)};
}

} // namespace velloran
