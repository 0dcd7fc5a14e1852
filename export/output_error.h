#pragma once

#include "core/error.h"

#include <utility>
#include <vector>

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
    // The settings that together make the error, for each face to name as it names them: the
    // raster line, the bar's lines, the format.
    enum class Setting { RasterLine, Lines, Format };

    OutputError(Kind kind, const std::string& message, std::vector<Setting> settings = {})
        : Error(ErrorCode::InvalidOp, message), kind_(kind), settings_(std::move(settings)) {}
    Kind kind() const noexcept { return kind_; }
    const std::vector<Setting>& settings() const noexcept { return settings_; }

private:
    Kind kind_;
    std::vector<Setting> settings_;
};

} // namespace velloran
