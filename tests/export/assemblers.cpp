#include "tests/export/assemblers.h"

#include "tests/run_program.h"
#include "tests/test_support.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace velloran::testing {

namespace fs = std::filesystem;

namespace {

// Runs one of the assembler's programs; the test fails with what it said unless it exits 0.
bool Ran(const std::string& name, const std::vector<std::string>& arguments, const fs::path& dir) {
    const ProgramResult result = RunProgram(OnPath(name), arguments, dir);
    EXPECT_EQ(result.status, 0) << name << ": " << result.out << result.err;
    return result.status == 0;
}

std::string In(const fs::path& dir, const char* file) {
    return (dir / file).string();
}

} // namespace

fs::path OnPath(const std::string& name) {
#ifdef __EMSCRIPTEN__
    // WebAssembly starts no programs: the tests that need one are skipped.
    static_cast<void>(name);
    return {};
#endif
    const char* path = std::getenv("PATH");
#ifdef _WIN32
    const char separator = ';';
    const std::string file = name + ".exe";
#else
    const char separator = ':';
    const std::string& file = name;
#endif
    for (std::string_view rest = path ? path : ""; !rest.empty();) {
        const std::size_t end = std::min(rest.find(separator), rest.size());
        const fs::path candidate = fs::path(rest.substr(0, end)) / file;
        if (!rest.substr(0, end).empty() && fs::is_regular_file(candidate))
            return candidate;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return {};
}

void PrintTo(const Assembler& assembler, std::ostream* out) {
    *out << assembler.syntax;
}

const std::vector<Assembler>& Assemblers() {
    static const std::vector<Assembler> assemblers{
        {"acme",
         {"acme"},
         [](const std::string& source, const fs::path& dir) {
             WriteFile(dir / "bar.a", "* = $100D\n" + source);
             return Ran("acme", {"-f", "plain", "-o", In(dir, "out.bin"), In(dir, "bar.a")}, dir);
         }},
        {"ca65",
         {"ca65", "ld65"},
         [](const std::string& source, const fs::path& dir) {
             WriteFile(dir / "bar.s", source);
             WriteFile(dir / "bar.cfg", "MEMORY { RAM: start = $100D, size = $6FF3, file = %O; }\n"
                                        "SEGMENTS { CODE: load = RAM; }\n");
             return Ran("ca65", {"-o", In(dir, "bar.o"), In(dir, "bar.s")}, dir) &&
                    Ran("ld65",
                        {"-C", In(dir, "bar.cfg"), "-o", In(dir, "out.bin"), In(dir, "bar.o")},
                        dir);
         }},
        {"64tass",
         {"64tass"},
         [](const std::string& source, const fs::path& dir) {
             WriteFile(dir / "bar.s", "* = $100D\n" + source);
             return Ran("64tass",
                        {"--nostart", "-Wall", "-o", In(dir, "out.bin"), In(dir, "bar.s")}, dir);
         }},
        {"dasm",
         {"dasm"},
         [](const std::string& source, const fs::path& dir) {
             WriteFile(dir / "bar.s", "        processor 6502\n        org $100D\n" + source);
             return Ran("dasm", {In(dir, "bar.s"), "-o" + In(dir, "out.bin"), "-f3"}, dir);
         }},
    };
    return assemblers;
}

std::string MissingPrograms(const Assembler& assembler) {
    std::string missing;
    for (const std::string& program : assembler.programs)
        if (OnPath(program).empty())
            missing += program + " is not on the PATH (on Debian: apt-get install acme cc65 "
                                 "64tass dasm) ";
    return missing;
}

std::string AssemblerName(const Assembler& assembler) {
    return std::string(assembler.syntax) == "64tass" ? "tass64" : assembler.syntax;
}

} // namespace velloran::testing
