#pragma once

#include <QImage>
#include <string>
#include <string_view>

namespace velloran {

// To standard output when path is empty or "-"; otherwise the whole file or, on any failure,
// none, leaving an existing file as it was. Throws Error naming the file.
void WriteOutput(std::string_view bytes, const std::string& path);
void WritePng(const QImage& image, const std::string& path);

} // namespace velloran
