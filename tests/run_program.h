#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velloran::testing {

struct ProgramResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a program with UTF-8 arguments in the current directory, waits for it and returns its
// exit status and everything it wrote. Captures go through files in captureDir, so a program
// that writes much cannot block on a full pipe.
ProgramResult RunProgram(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments,
                         const std::filesystem::path& captureDir);

} // namespace velloran::testing
