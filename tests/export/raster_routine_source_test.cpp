#include "export/plus4_program.h"
#include "tests/export/assemblers.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>
#include <vector>

using namespace velloran;
using velloran::testing::Assembler;
using velloran::testing::FileBytes;
using velloran::testing::TempDir;

namespace {

class RoutineSource : public ::testing::TestWithParam<Assembler> {};

// The source each assembler makes of it is the program's routine, byte for byte: a single
// table and an interlace bar, whose sync line wraps to 311, and the longest bar, each with hex
// digits in either case.
TEST_P(RoutineSource, AssemblesToTheProgramsBytes) {
    const Assembler& assembler = GetParam();
    if (const std::string missing = MissingPrograms(assembler); !missing.empty())
        GTEST_SKIP() << missing;
    const RasterBar bars[] = {
        {{0x06, 0x16, 0x2D, 0x71}, {}, 100, 0x35},
        {{0x11, 0x22, 0x33}, {0x44, 0x55, 0x66}, 0, 0},
        {std::vector<int>(288, 0x7F), {}, 276, 0x01},
    };
    for (const RasterBar& bar : bars)
        for (const bool lower : {false, true}) {
            SCOPED_TRACE(std::to_string(bar.firstLine) + (lower ? ", lower" : ""));
            const TempDir dir;
            const std::string source =
                RasterRoutineSource(bar, *FindOutputSyntax(assembler.syntax), "bar", lower);
            EXPECT_EQ(source.find("sta $ff19") != std::string::npos, lower);
            ASSERT_TRUE(assembler.assemble(source, dir.path())) << source;
            const std::vector<std::uint8_t> bytes = MakePlus4Program(bar).bytes;
            EXPECT_EQ(FileBytes(dir.path() / "out.bin"),
                      std::string(bytes.begin() + 14, bytes.end()));
        }
}

INSTANTIATE_TEST_SUITE_P(Assemblers, RoutineSource,
                         ::testing::ValuesIn(velloran::testing::Assemblers()),
                         [](const auto& info) { return AssemblerName(info.param); });

} // namespace
