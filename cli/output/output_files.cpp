#include "cli/output/output_files.h"

#include "cli/exit_status.h"
#include "cli/output/atomic_file.h"
#include "core/error.h"
#include "core/utf8_path.h"

#include <iostream>
#include <list>

namespace velloran {

bool IsStandardOutput(const std::string& path) {
    return path.empty() || path == "-";
}

void WriteOutputs(std::span<const Output> outputs) {
    std::list<AtomicFile> files;
    for (const Output& output : outputs)
        if (!IsStandardOutput(output.path))
            files.emplace_back(output.path, output.bytes);
    for (AtomicFile& file : files)
        file.Commit();
    for (const Output& output : outputs)
        if (IsStandardOutput(output.path)) {
            std::cout.write(output.bytes.data(), static_cast<std::streamsize>(output.bytes.size()))
                .flush();
            if (!std::cout)
                throw Error(ExitStatus::Failure, "cannot write to standard output");
        }
}

void WriteOutput(std::string_view bytes, const std::string& path) {
    const Output output{bytes, path};
    WriteOutputs({&output, 1});
}

} // namespace velloran
