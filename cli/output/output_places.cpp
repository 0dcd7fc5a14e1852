#include "cli/output/output_places.h"

#include "cli/exit_status.h"
#include "cli/output/output_files.h"
#include "cli/output/stream_target.h"
#include "core/utf8_path.h"

#include <filesystem>
#include <system_error>

namespace velloran {

bool SamePlace(const std::string& a, const std::string& b) {
    // Standard output is also wherever it goes: /dev/stdout, or the file it was redirected to.
    if (IsStandardOutput(a) || IsStandardOutput(b)) {
        const std::string& other = IsStandardOutput(a) ? b : a;
        return IsStandardOutput(other) || OpensStreamTarget(PathFromUtf8(other), 1);
    }
    std::error_code error;
    const auto resolved = [&](const std::string& path) {
        return std::filesystem::weakly_canonical(
            std::filesystem::absolute(PathFromUtf8(path), error), error);
    };
    return resolved(a) == resolved(b) ||
           std::filesystem::equivalent(PathFromUtf8(a), PathFromUtf8(b), error);
}

void RefuseOutputOverInput(std::initializer_list<NamedFile> outputs,
                           std::initializer_list<NamedFile> inputs) {
    for (const NamedFile& output : outputs)
        for (const NamedFile& input : inputs)
            if (!IsStandardOutput(output.path) && !input.path.empty() &&
                SamePlace(output.path, input.path))
                throw ExitError(ExitStatus::Usage, std::string(output.name) + ": would overwrite " +
                                                       std::string(input.name) +
                                                       " the command reads");
}

} // namespace velloran
