#include "cli/output/terminal_output.h"

#include "cli/exit_status.h"
#include "cli/output/output_files.h"
#include "cli/output/stream_target.h"
#include "core/utf8_path.h"

#include <cstdio>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace velloran {

namespace {

// Whether what is written to the path shows on the terminal that standard output is: a path that
// leads there (/dev/stdout, the terminal's own name) is standard output too.
bool GoesToTerminal(const std::string& path) {
#if defined(_WIN32)
    const bool terminal = _isatty(_fileno(stdout));
#else
    const bool terminal = isatty(fileno(stdout));
#endif
    return terminal && (IsStandardOutput(path) || OpensStreamTarget(PathFromUtf8(path), 1));
}

[[noreturn]] void Refuse(const std::string& what, const std::string& toFile) {
    throw ExitError(ExitStatus::Usage, what + " writes binary, not for a terminal; give " + toFile +
                                           " or redirect standard output");
}

} // namespace

void RefuseBinaryOnTerminal(const std::string& format, const std::string& output) {
    if (GoesToTerminal(output))
        Refuse("--format " + format, "-o FILE");
}

void RefusePictureOnTerminal(const std::string& png) {
    // An empty name asks for no picture.
    if (!png.empty() && GoesToTerminal(png))
        Refuse("--png " + png, "--png FILE");
}

} // namespace velloran
