#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

namespace velloran {

// A file's new content, made ready without touching the file, then put in place by Commit.
// A regular file (or the file a link leads to) is replaced by renaming a file written whole
// beside it, so a reader never sees half of it; one that would not change is left alone, so that
// make sees nothing new. A file standard output or error already goes to is written through
// that stream, so that ">>" appends. Anything else the system opens there (a device, a FIFO, a
// pipe named /dev/stdout) is written directly, which cannot be undone.
class AtomicFile {
public:
    // Throws Error naming the file when it cannot be made ready: a folder, a read-only file, a
    // file in a folder that cannot be written.
    AtomicFile(const std::string& path, std::string_view bytes);
    // Removes what was made ready and not committed.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Whether Commit writes to the target itself, which no failure after it can undo.
    bool Direct() const;
    // Throws Error naming the file.
    void Commit();

private:
    enum class Way { Unchanged, Rename, Direct, Stream };

    std::string path_;
    std::string_view bytes_;
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::ostream* stream_ = nullptr;
    Way way_ = Way::Unchanged;
};

} // namespace velloran
