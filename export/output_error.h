#pragma once

#include "core/error.h"

namespace velloran {

// Tables that cannot be written as asked. The faces tell the kinds apart: the command line
// ends with its own status for each.
class OutputError : public Error {
public:
    enum class Kind {
        NoMatch,   // a step has no palette match and the format cannot show that
        TooLarge,  // more than a 6502 addresses
        OffScreen, // a bar the PAL screen cannot show from its raster line
        NoProgram  // a fade table, which no program shows
    };

    OutputError(Kind kind, const std::string& message)
        : Error(ErrorCode::InvalidOp, message), kind_(kind) {}
    Kind kind() const noexcept { return kind_; }

private:
    Kind kind_;
};

} // namespace velloran
