#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velloran {

// A file's new content, made ready without touching the file, then put in place by Commit.
// A regular file (or the file a link leads to) is replaced by renaming a file written whole
// beside it, so a reader never sees half of it; one that would not change is left alone, so that
// make sees nothing new. Anything else that exists (a device, a FIFO) is written directly.
class AtomicFile {
public:
    // Throws Error naming the file when it cannot be made ready.
    AtomicFile(const std::string& path, std::string_view bytes);
    // Removes what was made ready and not committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Throws Error naming the file.
    void Commit();

private:
    enum class Way { Unchanged, Rename, Direct };

    std::string path_;
    std::string_view bytes_;
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    Way way_ = Way::Unchanged;
};

} // namespace velloran
