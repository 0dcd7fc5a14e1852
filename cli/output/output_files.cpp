#include "cli/output/output_files.h"

#include "cli/exit_status.h"
#include "core/error.h"
#include "core/utf8_path.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <system_error>

namespace velloran {

void WriteOutput(std::string_view bytes, const std::string& path) {
    if (path.empty()) {
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush();
        if (!std::cout)
            throw Error(ExitStatus::Failure, "cannot write to standard output");
        return;
    }
    // Written whole beside the target, then renamed over it: a reader never sees half a file,
    // and a failure leaves the target as it was.
    const std::filesystem::path target = PathFromUtf8(path);
    std::filesystem::path temporary = target;
    temporary += ".velloran-" + std::to_string(std::random_device{}());
    std::error_code error;
    errno = 0;
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (file) {
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
        if (!file)
            error.assign(errno ? errno : EIO, std::generic_category());
        else if (const auto status = std::filesystem::status(target, error); exists(status))
            std::filesystem::permissions(temporary, status.permissions(), error);
        else
            error.clear();
        if (!error)
            std::filesystem::rename(temporary, target, error);
        std::error_code ignored;
        if (error)
            std::filesystem::remove(temporary, ignored);
    } else {
        error.assign(errno ? errno : EIO, std::generic_category());
    }
    if (error)
        throw Error(ExitStatus::Failure, path + ": " + error.message());
}

} // namespace velloran
