// Programs velloran-cli makes from real bars, on VICE's Plus/4 emulator: each shows, line by
// line, the codes --format bin writes for the same bar. Skipped without the emulator.

#include "tests/export/emulator_frames.h"
#include "tests/run_program.h"
#include "tests/test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace velloran;
using namespace velloran::testing;

namespace {

using Arguments = std::vector<std::string>;

struct CliCase {
    const char* name;
    Arguments bar;
    Arguments placed; // where the program shows it, and the colour around
    int firstLine;
    int outside;
    VideoSystem video = VideoSystem::Pal;
};

void PrintTo(const CliCase& c, std::ostream* out) {
    *out << c.name;
}

// Two stops and many; each mode; two lines and the most that fit; at the top, in the middle
// and at the bottom, and centred.
const CliCase Cases[] = {
    {"two_stops_nearest_centred", {"06", "71", "--steps", "16"}, {}, CentredFirstLine(16), 0x00},
    {"many_stops_pal_at_the_top",
     {"02", "32", "68", "77", "55", "16", "--steps", "60", "--mode", "pal", "--rule", "oklab",
      "--above", "00"},
     {"--raster-line", "276", "--outside", "6E"},
     276,
     0x6E},
    {"dither_in_the_middle",
     {"06", "71", "--steps", "41", "--mode", "dither", "--rule", "oklab"},
     {"--raster-line", "150", "--outside", "11"},
     150,
     0x11},
    {"interlace_most_that_fit",
     {"06", "3A", "71", "--mirror", "--steps", "288", "--mode", "interlace", "--rule", "ciede2000"},
     {},
     276,
     0x00},
    {"interlace_two_lines_at_the_bottom",
     {"15", "65", "--steps", "2", "--mode", "interlace", "--rule", "redmean"},
     {"--raster-line", "250"},
     250,
     0x00},
    {"most_that_fit_from_line_0",
     {"00", "71", "06", "--steps", "252", "--mode", "pal"},
     {"--raster-line", "0", "--outside", "71"},
     0,
     0x71},
    {"ntsc_centred",
     {"06", "3A", "71", "--steps", "100", "--mode", "pal", "--rule", "oklab"},
     {"--video", "ntsc"},
     CentredFirstLine(100, VideoSystem::Ntsc),
     0x00,
     VideoSystem::Ntsc},
    {"ntsc_interlace_from_line_0",
     {"15", "65", "--steps", "228", "--mode", "interlace", "--rule", "redmean"},
     {"--video", "ntsc", "--raster-line", "0"},
     0,
     0x00,
     VideoSystem::Ntsc},
};

class CliProgramOnEmulator : public ::testing::TestWithParam<CliCase> {
protected:
    void SetUp() override {
        if (RunPrg().empty())
            GTEST_SKIP() << "no emulator: VELLORAN_XPLUS4 names VICE's run-prg.sh or its folder";
    }

    // The bar in a format, written to a file of that name.
    std::string Written(const std::string& format, const Arguments& more = {}) {
        const std::filesystem::path file = dir_.path() / ("bar." + format);
        Arguments all{"gradient"};
        all.insert(all.end(), GetParam().bar.begin(), GetParam().bar.end());
        all.insert(all.end(), more.begin(), more.end());
        all.insert(all.end(), {"--format", format, "-o", file.string()});
        const ProgramResult cli = RunProgram(VELLORAN_CLI, all, dir_.path());
        EXPECT_EQ(cli.status, 0) << cli.err;
        return FileBytes(file);
    }

    TempDir dir_;
};

TEST_P(CliProgramOnEmulator, ShowsTheCodesBinWrites) {
    const std::string prg = Written("prg", GetParam().placed);
    const std::string bin = Written("bin");
    const auto codes = [&](std::size_t from, std::size_t to) {
        return std::vector<int>(bin.begin() + static_cast<std::ptrdiff_t>(from),
                                bin.begin() + static_cast<std::ptrdiff_t>(to));
    };
    const bool interlace = std::ranges::find(GetParam().bar, "interlace") != GetParam().bar.end();
    const std::size_t lines = interlace ? bin.size() / 2 : bin.size();
    const RasterBar bar{codes(0, lines), interlace ? codes(lines, bin.size()) : std::vector<int>{},
                        GetParam().firstLine, GetParam().outside, GetParam().video};
    EXPECT_EQ(BarMismatches(RunTwoFrames({prg.begin(), prg.end()}, dir_.path(), bar.video), bar),
              "");
}

INSTANTIATE_TEST_SUITE_P(Bars, CliProgramOnEmulator, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
