#include "cli/output/atomic_file.h"

#include "cli/exit_status.h"
#include "cli/output/stream_target.h"
#include "core/error.h"
#include "core/utf8_path.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <system_error>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace velloran {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& path, std::error_code error) {
    throw Error(ExitStatus::Failure, path + ": " + error.message());
}

std::error_code LastError() {
    return {errno ? errno : EIO, std::generic_category()};
}

#if defined(_WIN32)
// Windows opens its devices (NUL, CON, COM1...) in any folder and after any extension, so only
// the system can tell what a name opens.
bool IsDevice(const fs::path& path, const fs::file_status&) {
    const HANDLE handle =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const DWORD type = GetFileType(handle);
    CloseHandle(handle);
    return type != FILE_TYPE_DISK;
}

#else
bool IsDevice(const fs::path&, const fs::file_status& status) {
    return fs::exists(status) && !fs::is_regular_file(status);
}
#endif

// The standard stream that already writes to the file the path opens, else none.
std::ostream* StreamWritingTo(const fs::path& path) {
    const std::pair<int, std::ostream*> streams[] = {{1, &std::cout}, {2, &std::cerr}};
    for (const auto& [descriptor, stream] : streams)
        if (OpensStreamTarget(path, descriptor))
            return stream;
    return nullptr;
}

// Why the path may not be written, if it may not. A file nobody may write is protected on
// purpose, so it stays protected from the administrator too, whom the system would let write.
std::error_code WriteRefusal([[maybe_unused]] const fs::path& path, fs::perms permissions) {
    constexpr fs::perms anyWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    if ((permissions & anyWrite) == fs::perms::none)
        return std::make_error_code(std::errc::permission_denied);
#if !defined(_WIN32)
    errno = 0;
    if (::access(path.c_str(), W_OK) != 0)
        return LastError();
#endif
    return {};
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
    : path_(path), bytes_(bytes) {
    const fs::path given = PathFromUtf8(path);
    std::error_code error;
    // What the system opens there, following links as it does.
    const fs::file_status status = fs::status(given, error);
    if (fs::is_directory(status))
        Fail(path, std::make_error_code(std::errc::is_a_directory));
    stream_ = StreamWritingTo(given);
    if (stream_) {
        way_ = Way::Stream;
        return;
    }
    if (IsDevice(given, status)) {
        target_ = given;
        way_ = Way::Direct;
        return;
    }
    // The file itself is replaced, not a link that leads to it.
    target_ = FinalTarget(given, path);
    if (fs::exists(status) && HoldsExactly(target_, bytes))
        return;
    if (fs::exists(status))
        if (const std::error_code refusal = WriteRefusal(target_, status.permissions()))
            Fail(path, refusal);
    const fs::path folder = target_.parent_path().empty() ? fs::path(".") : target_.parent_path();
#if !defined(_WIN32)
    // The new file is written beside the old one. Windows' read-only mark on a folder protects
    // nothing, so only other systems ask.
    if (const fs::file_status folderStatus = fs::status(folder, error);
        fs::is_directory(folderStatus))
        if (const std::error_code refusal = WriteRefusal(folder, folderStatus.permissions()))
            throw Error(ExitStatus::Failure, path + ": cannot write in the folder " +
                                                 Utf8FromPath(folder) + ": " + refusal.message());
#endif
    // A short name of its own, so that a target whose name is as long as names may be still
    // gets one.
    char name[32];
    std::snprintf(name, sizeof name, ".velloran-%08x", unsigned(std::random_device{}()));
    temporary_ = folder / name;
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

bool AtomicFile::Direct() const {
    return way_ == Way::Direct || way_ == Way::Stream;
}

void AtomicFile::Commit() {
    if (way_ == Way::Stream) {
        errno = 0;
        stream_->write(bytes_.data(), static_cast<std::streamsize>(bytes_.size())).flush();
        if (!*stream_)
            Fail(path_, LastError());
    }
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
