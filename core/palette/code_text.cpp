#include "core/palette/code_text.h"

namespace velloran {

// Written out by hand: a run formats up to 401 codes, and printf's machinery cost more than
// the rest of a 200-step run.
std::string CodeText(int index) {
    constexpr char digits[] = "0123456789ABCDEF";
    auto value = static_cast<unsigned>(index);
    std::string text;
    do {
        text.insert(text.begin(), digits[value % 16]);
        value /= 16;
    } while (value != 0);
    if (text.size() < 2)
        text.insert(text.begin(), '0');
    return text;
}

} // namespace velloran
