#include "cli/output/output_files.h"

#include "cli/exit_status.h"
#include "cli/output/atomic_file.h"
#include "core/error.h"
#include "core/utf8_path.h"

#include <iostream>
#include <list>

#if !defined(_WIN32)
#include <csignal>
#endif

namespace velloran {

namespace {

#if !defined(_WIN32)
// A pipe whose reader has gone fails the write with EPIPE, which is reported and cleaned up like
// any other failure, instead of ending the program before it removes what it made ready.
class BrokenPipesFail {
public:
    BrokenPipesFail() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~BrokenPipesFail() { sigaction(SIGPIPE, &previous_, nullptr); }
    BrokenPipesFail(const BrokenPipesFail&) = delete;
    BrokenPipesFail& operator=(const BrokenPipesFail&) = delete;

private:
    struct sigaction previous_ {};
};
#endif

} // namespace

bool IsStandardOutput(const std::string& path) {
    return path.empty() || path == "-";
}

void WriteOutputs(std::span<const Output> outputs) {
#if !defined(_WIN32)
    const BrokenPipesFail brokenPipesFail;
#endif
    std::list<AtomicFile> files;
    for (const Output& output : outputs)
        if (!IsStandardOutput(output.path))
            files.emplace_back(output.path, output.bytes);
    // What cannot be undone is written once every file is ready and before any is put in place,
    // so that its failure leaves them all as they were.
    for (AtomicFile& file : files)
        if (file.Direct())
            file.Commit();
    for (const Output& output : outputs)
        if (IsStandardOutput(output.path)) {
            std::cout.write(output.bytes.data(), static_cast<std::streamsize>(output.bytes.size()))
                .flush();
            if (!std::cout)
                throw Error(ExitStatus::Failure, "cannot write to standard output");
        }
    for (AtomicFile& file : files)
        file.Commit();
}

void WriteOutput(std::string_view bytes, const std::string& path) {
    const Output output{bytes, path};
    WriteOutputs({&output, 1});
}

} // namespace velloran
