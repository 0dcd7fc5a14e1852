#include "cli/output/terminal_output.h"

#include "cli/exit_status.h"
#include "cli/output/output_files.h"

#include <cstdio>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace velloran {

namespace {

bool StandardOutputIsTerminal() {
#if defined(_WIN32)
    return _isatty(_fileno(stdout));
#else
    return isatty(fileno(stdout));
#endif
}

[[noreturn]] void Refuse(const std::string& what, const std::string& toFile) {
    throw ExitError(ExitStatus::Usage, what + " writes binary, not for a terminal; give " + toFile +
                                           " or redirect standard output");
}

} // namespace

void RefuseBinaryOnTerminal(const std::string& format, const std::string& output) {
    if (IsStandardOutput(output) && StandardOutputIsTerminal())
        Refuse("--format " + format, "-o FILE");
}

void RefusePictureOnTerminal(const std::string& png) {
    // An empty name asks for no picture.
    if (png == "-" && StandardOutputIsTerminal())
        Refuse("--png -", "--png FILE");
}

} // namespace velloran
