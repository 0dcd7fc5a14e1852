#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velloran {

// Paths to and from the UTF-8 text that arguments and messages are made of. A plain std::string
// would be read in the ANSI code page on Windows, which holds few of the names a user may type.
inline std::filesystem::path PathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace velloran
