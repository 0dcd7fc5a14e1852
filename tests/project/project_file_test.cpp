/*
 * Checks the text forms a project takes: code lists, whole project files and the names of
 * palettes. The file tests share a fixture that gives each test an empty temporary folder; its
 * Write puts text there and returns the path, which ReadProjectFile then takes. Bad input shows up
 * in two ways: ParseCodeList returns a message in place of the codes, while ReadProjectFile throws
 * an error whose message starts with the file's path.
 */
#include "core/error.h"
#include "core/utf8_path.h"
#include "project/color_choice.h"
#include "project/palette_choice.h"
#include "project/project_file.h"
#include "tests/test_support.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace velloran;

namespace fs = std::filesystem;

namespace {

// Text of a palette file with one line for each entry, all 0x404040, so that a test can check a
// load at whichever index it likes.
std::string Grey() {
    std::string vpl;
    for (int i = 0; i < PaletteSize; ++i)
        vpl += "40 40 40\n";
    return vpl;
}

class ProjectFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("project_file_test_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run left behind; a stray file could otherwise decide whether
        // a palette name is read as a file.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The name may hold folders, as in designs/pals/grey.vpl; they are made first. Tests that loop
    // pass the same name again, so each case counts on the new text replacing the old.
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path path = folder_ / name;
        fs::create_directories(path.parent_path());
        velloran::testing::WriteFile(path, text);
        return path;
    }

    fs::path folder_;
};

} // namespace

// A fade takes every code twice at most; a longer list is refused as soon as it is, however long
// its text, which the message quotes the start of.
TEST(ColorChoice, ACodeListHoldsAtMostAFadeTablesCodes) {
    // Each range gives 128 codes, the second counting down, so this list sits exactly at the
    // limit.
    EXPECT_EQ(std::get<std::vector<int>>(ParseCodeList("00-7F,7F-00")).size(), 256U);
    // Spelled out in full, these ranges would come to 25.6 million codes.
    std::string ranges;
    for (int i = 0; i < 200000; ++i)
        ranges += "00-7F,";
    const std::string tooMany = " holds more than 256 codes, the most a fade table takes (every "
                                "code twice)";
    // The first case is one code over the limit. The second shows the quoted text cut to 40
    // characters plus dots; the third names the whole list, not just the bad 0G.
    const struct {
        std::string text;
        std::string problem;
    } cases[] = {
        {"00-7F,7F-00,00", "'00-7F,7F-00,00'" + tooMany},
        {ranges + "00", "'00-7F,00-7F,00-7F,00-7F,00-7F,00-7F,00-7...'" + tooMany},
        {"00,0G", "'00,0G' is not a list of codes 00-7F and ranges such as 00-0F,71"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::get<std::string>(ParseCodeList(c.text)), c.problem);
}

TEST(ColorChoice, CodeListTextReadsBackAsTheSameCodes) {
    // Runs up and down, even gaps, a repeated code, a single code and a turn at 0x02, where a
    // range could drop or double a code.
    const std::vector<std::vector<int>> lists{{0x00, 0x01, 0x02, 0x03},
                                              {0x7F, 0x7E, 0x7D},
                                              {0x00, 0x01},
                                              {0x10, 0x12, 0x14},
                                              {0x05, 0x05, 0x06, 0x07, 0x08},
                                              {0x71},
                                              {0x00, 0x01, 0x02, 0x01, 0x00}};
    for (const std::vector<int>& codes : lists)
        EXPECT_EQ(std::get<std::vector<int>>(ParseCodeList(CodeListText(codes))), codes)
            << CodeListText(codes);
    EXPECT_EQ(CodeListText({0x00, 0x01, 0x02, 0x0F, 0x71}), "00-02,0F,71");
    EXPECT_EQ(CodeListText({0x7F, 0x7E, 0x7D, 0x7C}), "7F-7C");
}

// Whatever a project holds, its file reads back as the same project.
TEST_F(ProjectFile, ReadsBackWhatItWrote) {
    // 100.0 / 3 has no finite decimal form, so the middle stop tests whether the text keeps enough
    // digits.
    Project pal;
    pal.bar.stops = {{CodeChoice(0x06), 0.0001},
                     {*ParseColorChoice("#80FFFF"), 100.0 / 3},
                     {CodeChoice(0x71), 100.0}};
    pal.bar.mode = BarMode::Pal;
    pal.bar.above = CodeChoice(0x00);
    pal.bar.lines = 401;
    pal.rule = mmCiede2000;
    pal.space = Interpolation::Oklab;
    pal.palette = {PaletteChoice::Kind::Named, "yape-pal"};
    pal.output = {OutputFormat::Ca65, "bar", "RODATA", true, true, false, {}, 0};
    Project fade;
    fade.fade = {
        {0x7F, 0x7E, 0x7D, 0x10}, *ParseColorChoice("#FFFFFF"), 401, FadeLayout::ByColour, true};
    fade.bar.mirror = true;
    fade.bar.mode = BarMode::Interlace;
    fade.bar.flicker = 0;
    fade.output.format = OutputFormat::Json;
    Project program;
    program.output.format = OutputFormat::Prg;
    program.output.rasterLine = 0;
    program.output.outside = 0x7F;
    Project routine;
    routine.output = {OutputFormat::Dasm, "bar", "", true, true, true, 311, 0x71};
    Project ntsc = program;
    ntsc.output.video = VideoSystem::Ntsc;
    // The last line NTSC takes, as 311 is for PAL in routine above.
    ntsc.output.rasterLine = 261;
    for (const Project& project : {Project{}, pal, fade, program, routine, ntsc})
        EXPECT_EQ(ReadProjectFile(Write("p.velloran", ProjectText(project))), project);
}

// A file written before the program's settings existed reads as it did, with their defaults.
TEST_F(ProjectFile, ReadsAnOutputWithoutTheProgramsSettings) {
    const Project project = ReadProjectFile(
        Write("p.velloran", R"({"output": {"format": "acme", "label": "bar", "align": true,
                                           "segment": "", "lower": false}})"));
    Project expected;
    expected.output.format = OutputFormat::Acme;
    expected.output.label = "bar";
    expected.output.align = true;
    EXPECT_EQ(project, expected);
    // Checked apart from the comparison, because a changed default would alter both projects alike
    // and go unnoticed there.
    EXPECT_FALSE(project.output.routine);
    EXPECT_EQ(project.output.rasterLine, std::nullopt);
    EXPECT_EQ(project.output.outside, 0);
    EXPECT_EQ(project.output.video, VideoSystem::Pal);
}

TEST_F(ProjectFile, RefusesBadProgramSettings) {
    // The raster line's upper limit depends on the video system: 262 is refused with ntsc although
    // it lies within pal's 0-311. A value of the wrong JSON type gets an "expected" message
    // instead, so outside takes the text of a code but not the number 0.
    const struct {
        const char* output;
        const char* message;
    } cases[] = {
        {R"({"rasterLine": 312})", "output.rasterLine: 312 is outside 0-311"},
        {R"({"rasterLine": -1})", "output.rasterLine: -1 is outside 0-311"},
        {R"({"rasterLine": "100"})", "output.rasterLine: expected a whole number 0-311"},
        {R"({"video": "ntsc", "rasterLine": 262})", "output.rasterLine: 262 is outside 0-261"},
        {R"({"video": "secam"})", "output.video: 'secam' is not one of pal, ntsc"},
        {R"({"outside": "80"})", "output.outside: '80' is not a palette code 00-7F"},
        {R"({"outside": "#000000"})", "output.outside: '#000000' is not a palette code 00-7F"},
        {R"({"outside": 0})", "output.outside: expected a palette code 00-7F"},
        {R"({"routine": 1})", "output.routine: expected true or false"},
        {R"({"format": "prog"})",
         "output.format: 'prog' is not one of line, commas, acme, ca65, kickass, 64tass, dasm, c, "
         "bin, prg, preview, json"},
    };
    for (const auto& c : cases) {
        const fs::path path = Write("p.velloran", std::string(R"({"output": )") + c.output + "}");
        EXPECT_TRUE(velloran::testing::ThrowsError([&] { ReadProjectFile(path); },
                                                   ErrorCode::InvalidOp,
                                                   Utf8FromPath(path) + ": " + c.message));
    }
}

// A palette file keeps the name the project gives it, so that the project can move.
TEST_F(ProjectFile, KeepsAPaletteFileRelativeToTheProject) {
    Write("designs/pals/grey.vpl", Grey());
    const Project project =
        ReadProjectFile(Write("designs/p.velloran", R"({"palette": "pals/grey.vpl"})"));
    EXPECT_EQ(project.palette, (PaletteChoice{PaletteChoice::Kind::File, "pals/grey.vpl"}));
    // The choice holds only the relative name, so loading needs the project's folder to find the
    // file.
    EXPECT_EQ(LoadChosenPalette(project.palette, folder_ / "designs")[5], 0x404040u);
    // A file of a palette's name beside the project is the file; a folder of that name is not.
    Write("designs/vice", Grey());
    fs::create_directories(folder_ / "yape-pal");
    EXPECT_EQ(ReadProjectFile(Write("designs/q.velloran", R"({"palette": "vice"})")).palette.kind,
              PaletteChoice::Kind::File);
    EXPECT_EQ(ReadProjectFile(Write("r.velloran", R"({"palette": "yape-pal"})")).palette.kind,
              PaletteChoice::Kind::Named);
}

TEST(PaletteChoice, RelativeToAFolderAndBack) {
    const fs::path base = fs::temp_directory_path() / "designs";
    const PaletteChoice relative{PaletteChoice::Kind::File, "pals/grey.vpl"};
    const PaletteChoice absolute = AbsolutePalette(relative, base);
    EXPECT_EQ(fs::path(absolute.text), (base / "pals/grey.vpl").lexically_normal());
    EXPECT_EQ(RelativePalette(absolute, base), relative);
    EXPECT_EQ(RelativePalette(absolute, base / "sub").text, "../pals/grey.vpl");
    // A named palette has no path, so both conversions must hand it back unchanged.
    const PaletteChoice named{PaletteChoice::Kind::Named, "vice"};
    EXPECT_EQ(RelativePalette(named, base), named);
    EXPECT_EQ(AbsolutePalette(named, base), named);
}
