#pragma once

#include <filesystem>

namespace velloran {

// Whether the path opens the file that the standard stream with this descriptor (1 for output, 2
// for error) already writes to, however it leads there: /dev/stdout, /proc/self/fd/2, or the
// file's own name when the stream was redirected to it. Never on Windows, where no path leads to
// a stream's file.
bool OpensStreamTarget(const std::filesystem::path& path, int descriptor);

} // namespace velloran
