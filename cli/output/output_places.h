#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace velloran {

// Whether two paths given for output lead to the same place: both standard output ("-" or
// empty, or the file it goes to), or the same file however each names it.
bool SamePlace(const std::string& a, const std::string& b);

// A file the command writes, by the option that names it ("--output"), or one it reads, by what
// it is to the command ("the palette").
struct NamedFile {
    std::string_view name;
    std::string path;
};

// Throws ExitError with ExitStatus::Usage when an output file is one of the command's inputs,
// which it would overwrite with something else. Standard output is no file.
void RefuseOutputOverInput(std::initializer_list<NamedFile> outputs,
                           std::initializer_list<NamedFile> inputs);

} // namespace velloran
