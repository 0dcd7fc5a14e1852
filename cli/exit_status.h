#pragma once

#include "core/error.h"

namespace velloran {

namespace ExitStatus {

constexpr int Success = 0;
constexpr int Failure = 1; // the work failed: a file that cannot be read or written
constexpr int Usage = 2;
constexpr int NoMatch = 3; // a step has no palette match and the format cannot show that

} // namespace ExitStatus

// A failure that ends the program with its own status; any other ends it with Failure.
class ExitError : public Error {
public:
    using Error::Error;
};

} // namespace velloran
