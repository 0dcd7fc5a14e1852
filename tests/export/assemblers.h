#pragma once

// The assemblers Debian packages, run on a routine's source as a coder would.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace velloran::testing {

// The program on this machine's PATH; empty when there is none.
std::filesystem::path OnPath(const std::string& name);

// An assembler: its output format's name, the programs it needs, and how it turns a source,
// placed at address (as the routine sits in the program, $100D), into bare bytes in out.bin in
// dir. assemble fails the test with what the assembler said unless it succeeds.
struct Assembler {
    const char* syntax;
    std::vector<std::string> programs;
    std::function<bool(const std::string& source, const std::filesystem::path& dir)> assemble;
};

void PrintTo(const Assembler& assembler, std::ostream* out);

// acme, ca65 (with ld65), 64tass and dasm.
const std::vector<Assembler>& Assemblers();

// The programs of the assembler that are not on the PATH, as a reason to skip; empty when none.
std::string MissingPrograms(const Assembler& assembler);

// A test's name for the assembler: 64tass is tass64.
std::string AssemblerName(const Assembler& assembler);

} // namespace velloran::testing
