// velloran-cli's Plus/4 program (--format prg) and raster routine (--routine), run as a user
// would: the program is the export library's for the codes --format bin writes, its routine's
// source assembles to the same bytes, and what cannot make a program is refused.

#include "core/app_dir.h"
#include "core/palette/palette_file.h"
#include "export/plus4_program.h"
#include "tests/dark_palette.h"
#include "tests/export/assemblers.h"
#include "tests/run_program.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace velloran;
using velloran::testing::Assembler;
using velloran::testing::FileBytes;
using velloran::testing::ProgramResult;
using velloran::testing::TempDir;

namespace {

using Arguments = std::vector<std::string>;

// Takes front by value and appends to that copy, so a shared prefix such as prg serves case after
// case unchanged, and calls can be nested.
Arguments With(Arguments front, const Arguments& back) {
    front.insert(front.end(), back.begin(), back.end());
    return front;
}

// GoogleTest builds a new fixture object for each test, so the files one test leaves in dir_ are
// not there for the next.
class CliPlus4Program : public ::testing::Test {
protected:
    ProgramResult Cli(const Arguments& arguments) {
        return velloran::testing::RunProgram(VELLORAN_CLI, arguments, dir_.path());
    }

    // What the command writes with -o, which a binary format needs.
    std::string Written(const Arguments& arguments) {
        // The name is the same on each call, so a second call writes over the first file. That
        // does no harm, because the bytes are returned before the next run.
        const std::string file = (dir_.path() / "out").string();
        const ProgramResult cli = Cli(With(arguments, {"-o", file}));
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. After a failed run the caller still goes on with whatever the file
        // holds.
        EXPECT_EQ(cli.err, "");
        EXPECT_EQ(cli.status, 0);
        return FileBytes(file);
    }

    TempDir dir_;
};

// Reads count bytes starting at from as codes. A range past the end throws from at(), so callers
// check the size first.
std::vector<int> Codes(const std::string& bytes, std::size_t from, std::size_t count) {
    std::vector<int> codes;
    // The cast to unsigned char keeps a byte of 80 or more from turning negative where char is
    // signed.
    for (std::size_t i = from; i < from + count; ++i)
        codes.push_back(static_cast<unsigned char>(bytes.at(i)));
    return codes;
}

// Bars of every mode, of two lines and of the most a screen shows, centred and placed.
TEST_F(CliPlus4Program, IsTheProgramOfTheCodesBinWrites) {
    // The gradient arguments go to both formats, the placed ones only to prg, since the command
    // refuses placement where no program or routine is written.
    const struct {
        Arguments gradient;
        Arguments placed; // where the program shows it
        int lines;
        bool interlace;
        // Raster lines wrap from 311 to 0. The shown lines are 276-311 and 0-251, 36 + 252 = 288,
        // so a bar of 288 lines can start only at 276. The bar of 40 lines placed at 300 covers
        // 300-311 and then 0-27.
        int firstLine;
        int outside;
    } cases[] = {
        {{"06", "71", "--steps", "16"}, {}, 16, false, CentredFirstLine(16), 0x00},
        {{"00", "71", "--steps", "2", "--mode", "pal", "--above", "00"},
         {"--raster-line", "0", "--outside", "71"},
         2,
         false,
         0,
         0x71},
        {{"06", "3A", "71", "--mirror", "--steps", "288", "--mode", "interlace", "--rule", "oklab"},
         {},
         288,
         true,
         276,
         0x00},
        {{"02", "32", "68", "77", "55", "16", "--steps", "40", "--mode", "dither", "--rule",
          "ciede2000"},
         {"--raster-line", "300", "--outside", "6E"},
         40,
         false,
         300,
         0x6E},
    };
    for (const auto& c : cases) {
        const Arguments gradient = With({"gradient"}, c.gradient);
        SCOPED_TRACE(c.gradient.front() + " ... " + std::to_string(c.lines));
        const std::string prg = Written(With(gradient, With(c.placed, {"--format", "prg"})));
        const std::string bin = Written(With(gradient, {"--format", "bin"}));
        const std::size_t lines = static_cast<std::size_t>(c.lines);
        // Interlace writes frame A's codes and then frame B's, so 288 lines give 576 bytes. This
        // has to hold before the slices below, which would otherwise throw or mix up the frames.
        ASSERT_EQ(bin.size(), c.interlace ? 2 * lines : lines);
        // frameB starts empty and is filled only for interlace, from the second half of the bin
        // output.
        RasterBar bar{Codes(bin, 0, lines), {}, c.firstLine, c.outside};
        if (c.interlace)
            bar.frameB = Codes(bin, lines, lines);
        const std::vector<std::uint8_t> program = MakePlus4Program(bar).bytes;
        EXPECT_EQ(prg, std::string(program.begin(), program.end()));

        // Loaded at $1001, where "10 SYS4109" starts the routine; the file ends with the tables,
        // frame A's then frame B's, each followed by $FF.
        EXPECT_EQ(prg.substr(0, 15), std::string("\x01\x10\x0B\x10\x0A\x00\x9E"
                                                 "4109\x00\x00\x00\x08",
                                                 15));
        // The expected tail of the file is built from the bin output alone, apart from
        // MakePlus4Program: 16 lines give 17 bytes, 288 interlaced lines give 2 * 289 = 578.
        std::string tables = bin.substr(0, lines) + '\xFF';
        if (c.interlace)
            tables += bin.substr(lines) + '\xFF';
        // Guards the unsigned subtraction below, which would wrap round for a program shorter than
        // its tables and make substr throw.
        ASSERT_GT(prg.size(), tables.size());
        EXPECT_EQ(prg.substr(prg.size() - tables.size()), tables);
    }
}

TEST_F(CliPlus4Program, RefusesWhatMakesNoProgram) {
    // Used by the last case alone, where the arguments are valid but the rule finds no match for a
    // step in this palette. += adds no separator, so the path relies on AppDir() ending in one.
    const std::string dark = (dir_.path() / "dark.pal").string();
    velloran::testing::WriteFile(
        dark, velloran::testing::DarkPaletteFile(FileBytes(AppDir() += PaletteFileName)));
    const std::string out = (dir_.path() / "bar.prg").string();
    // A command that succeeds as it stands, so each option appended to it below is what causes the
    // refusal.
    const Arguments prg{"gradient", "06", "71", "--format", "prg", "-o", out};
    const std::string assemblers = "acme, ca65, kickass, 64tass, dasm";
    const struct {
        Arguments arguments;
        int status;
        std::string message;
    } cases[] = {
        // The options that make each error are named, as a project's keys are.
        {With(prg, {"--steps", "289"}), 2,
         "--steps: a bar of 289 lines does not fit on a PAL screen, which shows 288 lines"},
        {With(prg, {"--steps", "13", "--raster-line", "240"}), 2,
         "--raster-line, --steps: a bar of 13 lines does not fit from raster line 240: 12 fit "
         "from there down to line 251, the last shown"},
        {With(prg, {"--steps", "401", "--mode", "interlace", "--raster-line", "276"}), 2,
         "--raster-line, --steps: a bar of 401 lines does not fit from raster line 276: 288 fit "
         "from there down to line 251, the last shown"},
        {With(prg, {"--raster-line", "252"}), 2,
         "--raster-line: raster line 252 is not shown: a PAL screen shows lines 276-311 and "
         "0-251"},
        {With(prg, {"--raster-line", "312"}), 2, "--raster-line: 312 is not 0 to 311"},
        {With(prg, {"--video", "ntsc", "--raster-line", "262"}), 2,
         "--raster-line: raster line 262 is out of range: an NTSC frame has lines 0-261"},
        {With(prg, {"--video", "ntsc", "--steps", "243"}), 2,
         "--steps: a bar of 243 lines does not fit on an NTSC screen, which shows 242 lines"},
        {With(prg, {"--video", "secam"}), 2, "--video: 'secam' is not one of pal, ntsc"},
        {{"gradient", "06", "71", "--video", "ntsc"},
         2,
         "--video: only a program places the bar: --format prg, or --routine with " + assemblers},
        {With(prg, {"--outside", "80"}), 2, "--outside: '80' is not a palette code 00-7F"},
        {With(prg, {"--outside", "#000000"}), 2,
         "--outside: '#000000' is not a palette code 00-7F"},
        {With(prg, {"--label", "bar"}), 2, "--label: the prg format has no labels"},
        {With(prg, {"--routine"}), 2,
         "--routine: the prg format writes no raster routine source; " + assemblers + " do"},
        {{"gradient", "06", "71", "--format", "bin", "--routine", "-o", out},
         2,
         "--routine: the bin format writes no raster routine source; " + assemblers + " do"},
        {{"gradient", "06", "71", "--format", "acme", "--raster-line", "100"},
         2,
         "--raster-line: only a program places the bar: --format prg, or --routine with " +
             assemblers},
        {{"gradient", "06", "71", "--outside", "06"},
         2,
         "--outside: only a program places the bar: --format prg, or --routine with " + assemblers},
        {{"gradient", "06", "71", "--format", "ca65", "--routine", "--align"},
         2,
         "--align: the raster routine's tables need no page of their own"},
        {{"fade", "--to", "00", "--format", "prg", "-o", out},
         2,
         "--format: a fade table makes no program: prg shows a gradient's bar"},
        {{"gradient", "#000000", "#FFFFFF", "--rule", "keep-track-2", "--palette", dark, "--format",
          "prg", "-o", out},
         3,
         "a step has no palette match under this rule; --format line shows which (as --)"},
    };
    for (const auto& c : cases) {
        const ProgramResult cli = Cli(c.arguments);
        // The whole of standard error is compared, so an extra warning or a second message fails
        // too.
        EXPECT_EQ(cli.err, "velloran-cli: " + c.message + "\n");
        EXPECT_EQ(cli.status, c.status) << c.message;
        EXPECT_EQ(cli.out, "") << c.message;
    }
    // One check after the loop is enough, because the cases that name a file share this path and a
    // file written by one of them would still be there.
    EXPECT_FALSE(std::filesystem::exists(out));
}

// Adds the assembler as a parameter to the fixture above, so Cli and Written work here as they do
// there.
class CliRoutine : public CliPlus4Program, public ::testing::WithParamInterface<Assembler> {};

// The routine around the tables, under the source header, assembles to the program's routine:
// a placed pal bar with its own names and lower-case digits, a centred interlace bar, and a bar
// from line 0 on NTSC, which waits for line 261 above it.
TEST_P(CliRoutine, AssemblesToTheProgramsRoutine) {
    const Assembler& assembler = GetParam();
    // An assembler that is not installed skips its test instead of failing it.
    if (const std::string missing = MissingPrograms(assembler); !missing.empty())
        GTEST_SKIP() << missing;
    const Arguments bars[] = {
        {"gradient", "06", "71", "06", "--steps", "24", "--mode", "pal", "--raster-line", "100",
         "--outside", "35", "--label", "sky", "--lower"},
        {"gradient", "06", "3A", "71", "--steps", "60", "--mode", "interlace", "--rule", "oklab"},
        {"gradient", "06", "3A", "71", "--steps", "30", "--video", "ntsc", "--raster-line", "0"},
    };
    for (const Arguments& bar : bars) {
        // Index 5 is the number of steps, 24, 60 or 30, which tells the bars apart. It holds only
        // while each bar has three colours followed directly by --steps.
        SCOPED_TRACE(bar[5]);
        const ProgramResult source = Cli(With(bar, {"--format", assembler.syntax, "--routine"}));
        ASSERT_EQ(source.status, 0) << source.err;
        EXPECT_NE(source.out.find("velloran-cli gradient 06 "), std::string::npos);
        // A new directory for each bar, so that an out.bin from the bar before cannot be taken for
        // this one's.
        const TempDir build;
        ASSERT_TRUE(assembler.assemble(source.out, build.path())) << source.out;
        // The last three arguments of the first bar are --label, sky and --lower. They are cut off
        // by position, so they must stay at the end and in that order.
        Arguments program = bar;
        if (program.back() == "--lower")
            program.erase(program.end() - 3, program.end()); // no label or case in a program
        const std::string prg = Written(With(program, {"--format", "prg"}));
        // The first 14 bytes are the load address (2) and the BASIC line with its end marks (12).
        // The routine follows them at $1001 + 12 = $100D, which is the 4109 of the SYS, and the
        // assembled source must equal everything from there on, tables included.
        EXPECT_EQ(FileBytes(build.path() / "out.bin"), prg.substr(14));
    }
}

// Runs the test once for each entry of Assemblers(). The names become part of the test names, so
// AssemblerName must give unique ones made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Assemblers, CliRoutine,
                         ::testing::ValuesIn(velloran::testing::Assemblers()),
                         [](const auto& info) { return AssemblerName(info.param); });

} // namespace
