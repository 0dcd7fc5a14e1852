#include "cli/output/atomic_file.h"

#include "cli/exit_status.h"
#include "core/error.h"
#include "core/utf8_path.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

namespace velloran {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& path, std::error_code error) {
    throw Error(ExitStatus::Failure, path + ": " + error.message());
}

std::error_code LastError() {
    return {errno ? errno : EIO, std::generic_category()};
}

// Where a chain of links ends; the path itself when it is no link.
fs::path FinalTarget(fs::path path, const std::string& name) {
    // As many links as the system itself follows before it gives up.
    for (int links = 0; links < 40; ++links) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error)))
            return path;
        const fs::path next = fs::read_symlink(path, error);
        if (error)
            Fail(name, error);
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    Fail(name, std::make_error_code(std::errc::too_many_symbolic_link_levels));
}

bool HoldsExactly(const fs::path& path, std::string_view bytes) {
    std::error_code error;
    if (fs::file_size(path, error) != bytes.size() || error)
        return false;
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {}) == bytes;
}

void WriteWhole(const fs::path& path, std::string_view bytes, const std::string& name) {
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) {
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        file.close();
    }
    if (!file)
        Fail(name, LastError());
}

} // namespace

AtomicFile::AtomicFile(const std::string& path, std::string_view bytes)
    : path_(path), bytes_(bytes), target_(FinalTarget(PathFromUtf8(path), path)) {
    std::error_code error;
    const fs::file_status status = fs::status(target_, error);
    if (fs::is_directory(status))
        Fail(path, std::make_error_code(std::errc::is_a_directory));
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        way_ = Way::Direct;
        return;
    }
    if (fs::exists(status) && HoldsExactly(target_, bytes))
        return;
    // A short name of its own, so that a target whose name is as long as names may be still
    // gets one.
    char name[32];
    std::snprintf(name, sizeof name, ".velloran-%08x", unsigned(std::random_device{}()));
    temporary_ = target_.parent_path() / name;
    try {
        WriteWhole(temporary_, bytes, path);
        std::error_code denied;
        if (fs::exists(status))
            fs::permissions(temporary_, status.permissions(), denied);
        if (denied)
            Fail(path, denied);
    } catch (...) {
        fs::remove(temporary_, error);
        throw;
    }
    way_ = Way::Rename;
}

AtomicFile::~AtomicFile() {
    std::error_code ignored;
    if (way_ == Way::Rename)
        fs::remove(temporary_, ignored);
}

void AtomicFile::Commit() {
    if (way_ == Way::Direct)
        WriteWhole(target_, bytes_, path_);
    if (way_ == Way::Rename) {
        std::error_code error;
        fs::rename(temporary_, target_, error);
        if (error)
            Fail(path_, error);
    }
    way_ = Way::Unchanged;
}

} // namespace velloran
