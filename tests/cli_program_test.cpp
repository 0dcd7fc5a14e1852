// Runs the built velloran-cli as a user would, the same on every platform it is built for: each
// output format against the same golden files, the palette formats, and its errors. The program
// runs from a copy in a directory whose name no single-byte code page can hold, and is given
// such names, so that Windows' code pages show wherever they leak.

#include "core/app_dir.h"
#include "core/palette/palette_file.h"
#include "core/utf8_path.h"
#include "tests/dark_palette.h"
#include "tests/run_program.h"
#include "tests/test_support.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace velloran;
using velloran::testing::FileBytes;
using velloran::testing::ProgramResult;

namespace fs = std::filesystem;

namespace {

using Arguments = std::vector<std::string>;

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string DarkPalette() {
    return velloran::testing::DarkPaletteFile(FileBytes(AppDir() += PaletteFileName));
}

class CliProgram : public ::testing::Test {
protected:
    // The program and its palette copied into a directory of the test's own, so that tests may
    // run side by side; it runs from there.
    void SetUp() override {
        golden_ = fs::absolute(GOLDEN_DIR);
        work_ = AppDir() / PathFromUtf8("Grün Ж ☃ ");
        work_ += ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(work_);
        fs::create_directories(work_ / "capture");
        program_ = work_ / fs::path(VELLORAN_CLI).filename();
        fs::copy_file(VELLORAN_CLI, program_);
        fs::copy_file(AppDir() += PaletteFileName, work_ / PaletteFileName);
        fs::current_path(work_);
    }

    void TearDown() override {
        fs::current_path(AppDir());
        fs::remove_all(work_);
    }

    ProgramResult Cli(const Arguments& arguments) {
        return velloran::testing::RunProgram(program_, arguments, work_ / "capture");
    }

    // A UTF-8 path in the work directory, as a user types it.
    std::string Path(const std::string& name) { return Utf8FromPath(work_ / PathFromUtf8(name)); }

    std::string Fixture(const std::string& name, const std::string& bytes) {
        WriteFile(PathFromUtf8(Path(name)), bytes);
        return Path(name);
    }

    fs::path golden_;
    fs::path work_;
    fs::path program_;
};

TEST_F(CliProgram, WritesEachFormatAsItsGoldenFile) {
    const Arguments fade{"fade", "--to", "00", "--steps", "2", "--label", "fade"};
    const auto with = [](Arguments front, const Arguments& back) {
        front.insert(front.end(), back.begin(), back.end());
        return front;
    };
    struct Case {
        Arguments arguments;
        const char* golden;
    };
    const Case cases[] = {
        {{"gradient", "#404040", "#80FFFF"}, "line.txt"},
        {{"gradient", "3A", "71", "--steps", "5", "--rule", "luminance", "--format", "commas"},
         "commas.txt"},
        {with(fade, {"--codes", "00-0F,71", "--align", "--format", "acme"}), "fade.acme"},
        {{"gradient", "06", "71", "--format", "ca65", "--label", "bar"}, "bar.ca65"},
        {{"fade", "--to", "71", "--steps", "3", "--codes", "00-03", "--layout", "by-colour",
          "--label", "toWhite", "--format", "kickass"},
         "towhite.kickass"},
        {with(fade, {"--codes", "10-1F", "--align", "--format", "64tass"}), "fade.64tass"},
        {with(fade, {"--codes", "00-0F,71", "--align", "--format", "dasm"}), "fade.dasm"},
        {with(fade, {"--codes", "00-0F", "--format", "c"}), "fade.c"},
        {{"gradient", "00", "71", "--steps", "5", "--format", "c"}, "gradient.c"},
        {{"gradient", "06", "71", "06", "--steps", "24", "--mode", "pal", "--above", "00",
          "--raster-line", "100", "--outside", "06", "--format", "prg"},
         "bar.prg"},
        {{"gradient", "06", "71", "--steps", "5", "--align", "--format", "acme"}, "gradient.acme"},
        {{"fade", "--to", "3A", "--steps", "2", "--codes", "7F-7C", "--layout", "by-colour",
          "--segment", "RODATA", "--lower", "--format", "ca65"},
         "fade.ca65"},
        // A palette named without a folder is the one in the working directory.
        {{"gradient", "#404040", "#80FFFF", "--steps", "5", "--format", "json", "--palette",
          "p4palette.pal"},
         "gradient.json"},
        {{"--version"}, "version.txt"},
    };
    for (const Case& c : cases) {
        const ProgramResult cli = Cli(c.arguments);
        EXPECT_EQ(cli.err, "") << c.golden;
        EXPECT_EQ(cli.status, 0) << c.golden;
        EXPECT_EQ(cli.out, FileBytes(golden_ / c.golden)) << c.golden;
    }
}

// Files named in any script are written whole, over an earlier file too, and the picture is the
// same bytes on every platform.
TEST_F(CliProgram, WritesFilesWithNonAsciiNames) {
    const std::string table = Fixture("Tabelle ☃.s", "earlier\n");
    const std::string picture = Path("Bild Ж.png");
    // commas: a source format's header would name the files.
    const Arguments run{"gradient", "#404040", "#80FFFF", "--format", "commas"};
    Arguments toFiles = run;
    toFiles.insert(toFiles.end(), {"-o", table, "--png", picture});
    const ProgramResult written = Cli(toFiles);
    EXPECT_EQ(written.err, "");
    EXPECT_EQ(written.status, 0);
    EXPECT_EQ(FileBytes(PathFromUtf8(table)), Cli(run).out);
    EXPECT_EQ(FileBytes(PathFromUtf8(picture)), FileBytes(golden_ / "first.png"));
}

#if defined(_WIN32)
// A name Windows opens as a device is written as opened: NUL takes the table and keeps nothing,
// and nothing is left beside it.
TEST_F(CliProgram, WritesToTheNullDevice) {
    struct Case {
        Arguments arguments;
        std::string out;
    };
    const Case cases[] = {
        {{"gradient", "00", "71", "-o", "NUL"}, ""},
        {{"palette", "--format", "riff", "-o", "NUL"}, ""},
        {{"gradient", "00", "71", "--png", "nul"}, Cli({"gradient", "00", "71"}).out},
    };
    for (const Case& c : cases) {
        const ProgramResult cli = Cli(c.arguments);
        EXPECT_EQ(cli.err, "") << c.arguments.back();
        EXPECT_EQ(cli.status, 0) << c.arguments.back();
        EXPECT_EQ(cli.out, c.out) << c.arguments.back();
    }
    std::vector<fs::path> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(work_))
        left.push_back(entry.path().filename());
    std::ranges::sort(left);
    EXPECT_EQ(left, (std::vector<fs::path>{"capture", PaletteFileName, program_.filename()}));
}
#endif

// Written and read back, a palette gives the same tables as the shipped one; standard output
// carries the same bytes as the file.
TEST_F(CliProgram, WritesThePaletteInEachFormat) {
    const Arguments fade{"fade", "--to", "#FFFFFF", "--steps", "16"};
    const std::string shipped = Cli(fade).out;
    for (const std::string format : {"riff", "vpl", "gpl", "jasc", "act"}) {
        const std::string path = Path("Palette ☃." + format);
        EXPECT_EQ(Cli({"palette", "--format", format, "-o", path}).status, 0) << format;
        EXPECT_EQ(Cli({"palette", "--format", format}).out, FileBytes(PathFromUtf8(path)))
            << format;
        Arguments readBack = fade;
        readBack.insert(readBack.end(), {"--palette", path});
        EXPECT_EQ(Cli(readBack).out, shipped) << format;
    }
    EXPECT_EQ(FileBytes(PathFromUtf8(Path("Palette ☃.riff"))),
              FileBytes(AppDir() += PaletteFileName));
}

// A project and the palette it names are found by their UTF-8 names, in a folder whose name the
// code page cannot hold, and give what the same command gives.
TEST_F(CliProgram, ReadsAProjectByItsUtf8Name) {
    Fixture("dunkel ☃.pal", DarkPalette());
    const std::string project =
        Fixture("Projekt Ж.velloran", R"({"palette": "dunkel ☃.pal", "output": {"format": "c"}})");
    const ProgramResult fromProject = Cli({"gradient", "--project", project});
    EXPECT_EQ(fromProject.err, "");
    const ProgramResult given = Cli({"gradient", "06@0", "71@100", "--steps", "16", "--format", "c",
                                     "--palette", Path("dunkel ☃.pal")});
    EXPECT_EQ(given.err, "");
    const auto table = [](const std::string& text) {
        return text.substr(text.find("static"));
    };
    EXPECT_EQ(table(fromProject.out), table(given.out));
}

TEST_F(CliProgram, RefusesBadInputWithItsStatusAndMessage) {
    const std::string missing = Path("fehlt ☃.pal");
    const std::string shortPalette = Fixture("kurz Ж.pal", DarkPalette().substr(0, 535));
    const std::string dark = Fixture("dunkel.pal", DarkPalette());
    const std::string vpl = Fixture("schlecht ☃.vpl", "# Plus/4\n00 00 0G\n");
    const std::string noFolder = Path("no/such/folder/out.txt");
    const std::string paletteInNoFolder = Path("no/p.pal");
    struct Case {
        Arguments arguments;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {{}, 2, "no command given; the commands are gradient, fade, palette, palettes and rules"},
        {{"gradeint", "00", "71"},
         2,
         "unknown command 'gradeint'; the commands are gradient, fade, palette, palettes and "
         "rules"},
        {{"gradient", "00", "71", "--bogus"}, 2, "unknown option --bogus"},
        {{"gradient", "00"}, 2, "gradient needs TO"},
        {{"gradient", "00", "71", "--rule", "nearest"},
         2,
         "--rule: 'nearest' is not one of luminance, keep-track, keep-track-2, redmean, oklab, "
         "ciede2000, hyab"},
        {{"gradient", "00", "71", "--format", "ca65", "--label", "a b"},
         2,
         "--label: 'a b' is not a label: a letter or _, then letters, digits or _"},
        {{"gradient", "80", "71"}, 2, "FROM: '80' is not a palette code 00-7F or a colour #RRGGBB"},
        {{"gradient", "00", "#12345G"},
         2,
         "TO: '#12345G' is not a palette code 00-7F or a colour #RRGGBB"},
        {{"fade", "--to", "#FFF"},
         2,
         "--to: '#FFF' is not a palette code 00-7F or a colour #RRGGBB"},
        {{"gradient", "00", "71", "--steps", "1"}, 2, "--steps: 1 is not 2 to 401"},
        {{"fade", "--to", "00", "--steps", "402"}, 2, "--steps: 402 is not 2 to 401"},
        {{"fade", "--to", "00", "--codes", "0F-80"},
         2,
         "--codes: '0F-80' is not a list of codes 00-7F and ranges such as 00-0F,71"},
        {{"fade", "--to", "00", "--codes", "00-7F,7F-00,7F"},
         2,
         "--codes: '00-7F,7F-00,7F' holds more than 256 codes, the most a fade table takes (every "
         "code twice)"},
        {{"gradient", "00", "71", "--label", "bar"}, 2, "--label: the line format has no labels"},
        {{"fade", "--to", "00", "--align", "--format", "c"},
         2,
         "--align: the c format has no alignment directive"},
        {{"gradient", "00", "71", "--palette", missing},
         1,
         missing +
             ": File not found, and not a palette name (colodore, yape-pal, yape-ntsc, vice)"},
        {{"palette", "--format", "riff", "--palette", paletteInNoFolder},
         1,
         paletteInNoFolder + ": Invalid filename"},
        {{"fade", "--to", "00", "--palette", shortPalette},
         1,
         shortPalette + ": Read beyond end of file"},
        {{"gradient", "00", "71", "-o", noFolder}, 1, noFolder + ": No such file or directory"},
        {{"gradient", "00", "71", "--png", noFolder}, 1, noFolder + ": No such file or directory"},
        {{"gradient", "#000000", "#FFFFFF", "--rule", "keep-track-2", "--palette", dark, "--format",
          "acme"},
         3,
         "a step has no palette match under this rule; --format line shows which (as --)"},
        {{"gradient", "00", "71", "--palette", vpl},
         1,
         vpl + ": line 2: expected three hex numbers 00-FF"},
    };
    for (const Case& c : cases) {
        const ProgramResult cli = Cli(c.arguments);
        EXPECT_EQ(cli.err, "velloran-cli: " + c.message + "\n");
        EXPECT_EQ(cli.status, c.status) << c.message;
        EXPECT_EQ(cli.out, "") << c.message;
    }
}

} // namespace
