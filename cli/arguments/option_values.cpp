#include "cli/arguments/option_values.h"

#include <algorithm>
#include <cctype>

namespace velloran {

bool IsLabel(std::string_view text) {
    const auto isStart = [](unsigned char c) {
        return std::isalpha(c) || c == '_';
    };
    return !text.empty() && isStart(text[0]) &&
           std::all_of(text.begin(), text.end(),
                       [&](unsigned char c) { return isStart(c) || std::isdigit(c); });
}

std::vector<std::string> LayoutNames() {
    return {"by-step", "by-colour"};
}

} // namespace velloran
