#include "core/palette_file.h"

#include "core/error.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <system_error>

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

} // namespace

void LoadPalette(const std::filesystem::path& path, TPalette& palette,
                 const PaletteEntryHandler& onEntry) {
    // Read-only, so a write-protected palette loads too.
    errno = 0;
#if defined(_WIN32)
    _doserrno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(_wfopen(path.c_str(), L"rb"));
#else
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
#endif
    if (!file)
        ThrowIoError(errno, path);
    if (std::fseek(file.get(), PaletteHeaderSize, SEEK_SET) != 0)
        ThrowIoError(errno, path);

    for (int n = 0; n < PaletteSize; ++n) {
        unsigned char record[4];
        errno = 0;
        if (std::fread(record, 1, sizeof record, file.get()) != sizeof record) {
            if (std::ferror(file.get()))
                ThrowIoError(errno, path);
            throw Error(ErrorCode::ReadBeyondEnd, "Read beyond end of file");
        }
        const TColor value = TColor(record[0]) | TColor(record[1]) << 8 | TColor(record[2]) << 16 |
                             TColor(record[3]) << 24;
        if (onEntry)
            onEntry(n, value);
        palette[n] = value;
    }

    if (std::fclose(file.release()) != 0)
        ThrowIoError(errno, path);
}

} // namespace velloran
