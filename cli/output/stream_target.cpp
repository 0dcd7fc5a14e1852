#include "cli/output/stream_target.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace velloran {

#if defined(_WIN32)
bool OpensStreamTarget(const std::filesystem::path&, int) {
    return false;
}
#else
bool OpensStreamTarget(const std::filesystem::path& path, int descriptor) {
    struct stat file {};
    struct stat stream {};
    return ::stat(path.c_str(), &file) == 0 && ::fstat(descriptor, &stream) == 0 &&
           file.st_dev == stream.st_dev && file.st_ino == stream.st_ino;
}
#endif

} // namespace velloran
