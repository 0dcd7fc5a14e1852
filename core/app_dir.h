#pragma once

#include <filesystem>

namespace velloran {

// The running executable's directory, ending in a separator, so a file name
// can be appended as it is. Never the current directory.
std::filesystem::path AppDir();

} // namespace velloran
