#include "core/palette/palette_file.h"

#include "core/error.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#if defined(_WIN32)
#include <windows.h>
#endif

namespace velloran {

namespace {

#if defined(_WIN32)
// Windows users know its own codes. The C library keeps the code of a failed system call in
// _doserrno beside errno's translation. A failure of the library itself, which has no stream
// left, leaves no system code: Windows sets errno to EMFILE, Wine sets nothing.
int WindowsErrorCode(int error) {
    if (_doserrno != 0)
        return int(_doserrno);
    return error == 0 || error == EMFILE ? ERROR_TOO_MANY_OPEN_FILES : error;
}

[[noreturn]] void ThrowIoError(int error, const std::filesystem::path&) {
    switch (const int code = WindowsErrorCode(error)) {
    case ERROR_FILE_NOT_FOUND:
        throw Error(ErrorCode::FileNotFound, "File not found");
    case ERROR_PATH_NOT_FOUND:
        throw Error(ErrorCode::InvalidFilename, "Invalid filename");
    case ERROR_TOO_MANY_OPEN_FILES:
        throw Error(ErrorCode::TooManyOpenFiles, "Too many open files");
    case ERROR_ACCESS_DENIED:
        throw Error(ErrorCode::AccessDenied, "File access denied");
    default:
        throw Error(code, "I/O error " + std::to_string(code));
    }
}
#else
[[noreturn]] void ThrowIoError(int error, const std::filesystem::path& path) {
    switch (error) {
    case ENOENT: {
        // The user needs to know whether the file or its directory is missing.
        std::error_code ignored;
        if (std::filesystem::is_directory(path.parent_path().empty() ? "." : path.parent_path(),
                                          ignored))
            throw Error(ErrorCode::FileNotFound, "File not found");
        throw Error(ErrorCode::InvalidFilename, "Invalid filename");
    }
    case ENOTDIR:
        throw Error(ErrorCode::InvalidFilename, "Invalid filename");
    case EMFILE:
    case ENFILE:
        throw Error(ErrorCode::TooManyOpenFiles, "Too many open files");
    case EACCES:
    case EPERM:
        throw Error(ErrorCode::AccessDenied, "File access denied");
    default:
        throw Error(error, "I/O error " + std::to_string(error));
    }
}
#endif

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using File = std::unique_ptr<std::FILE, FileCloser>;

#if !defined(_WIN32)
// Opening a FIFO waits for a writer and reading a terminal waits for input, so
// only a regular file is read, and finding out what the path names never waits.
// Null with errno set on failure, like fopen.
std::FILE* OpenRegularFile(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd == -1)
        return nullptr;
    struct stat status {};
    if (::fstat(fd, &status) == 0) {
        if (!S_ISREG(status.st_mode))
            errno = S_ISDIR(status.st_mode) ? EISDIR : ESPIPE;
        else if (std::FILE* file = ::fdopen(fd, "rb"))
            return file;
    }
    const int error = errno;
    ::close(fd);
    errno = error;
    return nullptr;
}
#endif

File OpenForReading(const std::filesystem::path& path) {
    // Read-only, so a write-protected palette loads too.
    errno = 0;
#if defined(_WIN32)
    _doserrno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(_wfopen(path.c_str(), L"rb"));
#else
    std::unique_ptr<std::FILE, FileCloser> file(OpenRegularFile(path.c_str()));
#endif
    if (!file)
        ThrowIoError(errno, path);
    return file;
}

void CloseChecked(File file, const std::filesystem::path& path) {
    if (std::fclose(file.release()) != 0)
        ThrowIoError(errno, path);
}

// readRecord fills the next 4-byte record, or returns false at the end of the data.
template <typename ReadRecord>
void LoadEntries(ReadRecord&& readRecord, TPalette& palette, const PaletteEntryHandler& onEntry) {
    for (int n = 0; n < PaletteSize; ++n) {
        unsigned char record[4];
        if (!readRecord(record))
            throw Error(ErrorCode::ReadBeyondEnd, "Read beyond end of file");
        const TColor value = TColor(record[0]) | TColor(record[1]) << 8 | TColor(record[2]) << 16 |
                             TColor(record[3]) << 24;
        if (onEntry)
            onEntry(n, value);
        palette[n] = value;
    }
}

} // namespace

void LoadPalette(const std::filesystem::path& path, TPalette& palette,
                 const PaletteEntryHandler& onEntry) {
    File file = OpenForReading(path);
    if (std::fseek(file.get(), PaletteHeaderSize, SEEK_SET) != 0)
        ThrowIoError(errno, path);
    LoadEntries(
        [&](unsigned char(&record)[4]) {
            errno = 0;
            if (std::fread(record, 1, sizeof record, file.get()) == sizeof record)
                return true;
            if (std::ferror(file.get()))
                ThrowIoError(errno, path);
            return false;
        },
        palette, onEntry);
    CloseChecked(std::move(file), path);
}

void LoadPaletteBytes(std::string_view bytes, TPalette& palette,
                      const PaletteEntryHandler& onEntry) {
    std::size_t offset = PaletteHeaderSize;
    LoadEntries(
        [&](unsigned char(&record)[4]) {
            if (offset > bytes.size() || bytes.size() - offset < sizeof record)
                return false;
            std::memcpy(record, bytes.data() + offset, sizeof record);
            offset += sizeof record;
            return true;
        },
        palette, onEntry);
}

bool HasWindowLayout(std::string_view header) {
    if (header.size() < std::size_t(PaletteHeaderSize) || !header.starts_with("RIFF") ||
        header.substr(8, 8) != "PAL data")
        return false;
    std::uint32_t size = 0;
    for (int i = 3; i >= 0; --i)
        size = size << 8 | static_cast<unsigned char>(header[16 + std::size_t(i)]);
    return size >= 4 + 4 * std::uint32_t(PaletteSize);
}

std::string ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    File file = OpenForReading(path);
    // Grown as the file is read: the limit is for the largest file that may come, and filling
    // a buffer of that size first would cost every small file as much.
    std::string bytes;
    char chunk[4096];
    errno = 0;
    while (bytes.size() < maxBytes && std::feof(file.get()) == 0 && std::ferror(file.get()) == 0) {
        const std::size_t got =
            std::fread(chunk, 1, std::min(sizeof chunk, maxBytes - bytes.size()), file.get());
        bytes.append(chunk, got);
    }
    if (std::ferror(file.get()))
        ThrowIoError(errno, path);
    CloseChecked(std::move(file), path);
    return bytes;
}

} // namespace velloran
