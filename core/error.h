#pragma once

#include <stdexcept>
#include <string>

namespace velloran {

// Every failure the program reports: its text is what the user sees, its code
// tells the kinds apart.
class Error : public std::runtime_error {
public:
    Error(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const noexcept { return code_; }

private:
    int code_;
};

namespace ErrorCode {
constexpr int FileNotFound = 2;
constexpr int InvalidFilename = 3;
constexpr int TooManyOpenFiles = 4;
constexpr int AccessDenied = 5;
constexpr int ReadBeyondEnd = 100;
// A palette file whose content is not a palette the program can use.
constexpr int InvalidPalette = 106;
constexpr int ZeroDivide = 200;
// A value beyond what the machine can show: a raster line, a bar too long for the screen.
constexpr int RangeCheck = 201;
constexpr int InvalidOp = 207;
} // namespace ErrorCode

} // namespace velloran
