#pragma once

#include <string>

namespace velloran {

// Throws ExitError with ExitStatus::Usage when binary output in the named format would go to a
// terminal, which would only garble it.
void RefuseBinaryOnTerminal(const std::string& format, const std::string& output);

} // namespace velloran
