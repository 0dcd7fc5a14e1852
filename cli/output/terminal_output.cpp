#include "cli/output/terminal_output.h"

#include "cli/exit_status.h"

#include <cstdio>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace velloran {

void RefuseBinaryOnTerminal(const std::string& format, const std::string& output) {
#if defined(_WIN32)
    const bool terminal = _isatty(_fileno(stdout));
#else
    const bool terminal = isatty(fileno(stdout));
#endif
    if ((output.empty() || output == "-") && terminal)
        throw ExitError(ExitStatus::Usage, "--format " + format +
                                               " writes binary, not for a terminal; give -o FILE "
                                               "or redirect standard output");
}

} // namespace velloran
