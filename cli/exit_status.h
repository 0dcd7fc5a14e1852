#pragma once

namespace velloran::ExitStatus {

constexpr int Success = 0;
constexpr int Failure = 1; // the work failed: a file that cannot be read or written
constexpr int Usage = 2;

} // namespace velloran::ExitStatus
