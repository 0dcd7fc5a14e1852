#include "export/plus4_program.h"
#include "tests/run_program.h"
#include "tests/test_support.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace velloran;
using velloran::testing::FileBytes;
using velloran::testing::RunProgram;
using velloran::testing::TempDir;
using velloran::testing::WriteFile;

namespace {

namespace fs = std::filesystem;

// The program on this machine's PATH; empty when there is none.
fs::path OnPath(const std::string& name) {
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

// Runs one of the assembler's programs; the test fails with what it said unless it exits 0.
bool Ran(const std::string& name, const std::vector<std::string>& arguments, const fs::path& dir) {
    const velloran::testing::ProgramResult result = RunProgram(OnPath(name), arguments, dir);
    EXPECT_EQ(result.status, 0) << name << ": " << result.out << result.err;
    return result.status == 0;
}

std::string In(const fs::path& dir, const char* file) {
    return (dir / file).string();
}

// Each assembler Debian packages: the programs it needs, and how it turns the source, placed
// at the routine's address in the program ($100D), into bare bytes in out.bin.
struct Assembler {
    const char* syntax;
    std::vector<std::string> programs;
    std::function<bool(const std::string& source, const fs::path& dir)> assemble;
};

void PrintTo(const Assembler& assembler, std::ostream* out) {
    *out << assembler.syntax;
}

const Assembler Assemblers[] = {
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
                Ran("ld65", {"-C", In(dir, "bar.cfg"), "-o", In(dir, "out.bin"), In(dir, "bar.o")},
                    dir);
     }},
    {"64tass",
     {"64tass"},
     [](const std::string& source, const fs::path& dir) {
         WriteFile(dir / "bar.s", "* = $100D\n" + source);
         return Ran("64tass", {"--nostart", "-Wall", "-o", In(dir, "out.bin"), In(dir, "bar.s")},
                    dir);
     }},
    {"dasm",
     {"dasm"},
     [](const std::string& source, const fs::path& dir) {
         WriteFile(dir / "bar.s", "        processor 6502\n        org $100D\n" + source);
         return Ran("dasm", {In(dir, "bar.s"), "-o" + In(dir, "out.bin"), "-f3"}, dir);
     }},
};

class RoutineSource : public ::testing::TestWithParam<Assembler> {};

// The source each assembler makes of it is the program's routine, byte for byte: a single
// table and an interlace bar, whose sync line wraps to 311, and the longest bar.
TEST_P(RoutineSource, AssemblesToTheProgramsBytes) {
    const Assembler& assembler = GetParam();
    for (const std::string& program : assembler.programs)
        if (OnPath(program).empty())
            GTEST_SKIP() << program << " is not on the PATH (on Debian: apt-get install acme "
                         << "cc65 64tass dasm)";
    const RasterBar bars[] = {
        {{0x06, 0x16, 0x2D, 0x71}, {}, 100, 0x35},
        {{0x11, 0x22, 0x33}, {0x44, 0x55, 0x66}, 0, 0},
        {std::vector<int>(288, 0x7F), {}, 276, 0x01},
    };
    for (const RasterBar& bar : bars) {
        SCOPED_TRACE(bar.firstLine);
        const TempDir dir;
        const std::string source =
            RasterRoutineSource(bar, *FindAssemblerSyntax(assembler.syntax), "bar");
        ASSERT_TRUE(assembler.assemble(source, dir.path())) << source;
        const std::vector<std::uint8_t> bytes = MakePlus4Program(bar).bytes;
        EXPECT_EQ(FileBytes(dir.path() / "out.bin"), std::string(bytes.begin() + 14, bytes.end()));
    }
}

INSTANTIATE_TEST_SUITE_P(Assemblers, RoutineSource, ::testing::ValuesIn(Assemblers),
                         [](const auto& info) {
                             return std::string(info.param.syntax) == "64tass"
                                        ? std::string("tass64")
                                        : std::string(info.param.syntax);
                         });

} // namespace
