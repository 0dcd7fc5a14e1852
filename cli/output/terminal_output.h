#pragma once

#include <string>

namespace velloran {

// Throw ExitError with ExitStatus::Usage when binary output would go to a terminal, which would
// only garble it: a binary format's output, or a picture, to standard output by any name.
void RefuseBinaryOnTerminal(const std::string& format, const std::string& output);
void RefusePictureOnTerminal(const std::string& png);

} // namespace velloran
