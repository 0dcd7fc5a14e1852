#pragma once

#include <span>
#include <string>
#include <string_view>

namespace velloran {

bool IsStandardOutput(const std::string& path);

// Bytes for a file, or for standard output where the path is "-" or empty.
struct Output {
    std::string_view bytes;
    std::string path;
};

// Every file whole or, on any failure, none: each is made ready before the first is put in place.
// What cannot be undone (standard output, a device, a FIFO) is written in between, so that its
// failure leaves every file as it was. It keeps what it took when a second such target fails
// after it, or a file cannot be put in place after it. Throws Error naming the file.
void WriteOutputs(std::span<const Output> outputs);
void WriteOutput(std::string_view bytes, const std::string& path);

} // namespace velloran
