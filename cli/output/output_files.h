#pragma once

#include <string>
#include <string_view>

namespace velloran {

// To standard output when path is empty; otherwise the whole file or, on any failure, none,
// leaving an existing file as it was. Throws Error naming the file.
void WriteOutput(std::string_view bytes, const std::string& path);

} // namespace velloran
