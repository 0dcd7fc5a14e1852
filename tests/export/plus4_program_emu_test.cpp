#include "export/plus4_program.h"
#include "tests/export/emulator_frames.h"
#include "tests/test_support.h"

#include <algorithm>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

// The programs on VICE's Plus/4 emulator; without it every test here is skipped.

using namespace velloran;
using namespace velloran::testing;

namespace {

// A bar of runs of lines of one code: (code, lines) each.
std::vector<int> Runs(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> codes;
    for (const auto& [code, lines] : runs)
        codes.insert(codes.end(), static_cast<std::size_t>(lines), code);
    return codes;
}

std::vector<int> EveryCode(int lines, int start = 0) {
    std::vector<int> codes;
    for (int i = 0; i < lines; ++i)
        codes.push_back((start + i * 5) % 128);
    return codes;
}

std::vector<int> Alternating(int a, int b, int lines) {
    std::vector<int> codes;
    for (int i = 0; i < lines; ++i)
        codes.push_back(i % 2 ? b : a);
    return codes;
}

struct EmulatorCase {
    const char* name;
    RasterBar bar;
};

void PrintTo(const EmulatorCase& c, std::ostream* out) {
    *out << c.name;
}

// Code lists like each mode's (a ramp, runs of stops, the alternations of pal and dither, two
// tables), of two lines and as many as fit, at the top, in the middle and at the bottom of the
// screen, from line 0 and across the raster counter's wrap.
const EmulatorCase Cases[] = {
    {"two_stops_centred",
     {{0x06, 0x16, 0x2D, 0x26, 0x36, 0x3E, 0x41, 0x51, 0x51, 0x51, 0x51, 0x66, 0x61, 0x61, 0x73,
       0x71},
      {},
      CentredFirstLine(16),
      0x00}},
    {"many_stops_at_the_top",
     {Runs({{0x02, 6},
            {0x12, 5},
            {0x32, 6},
            {0x48, 4},
            {0x68, 7},
            {0x77, 6},
            {0x55, 5},
            {0x35, 6},
            {0x16, 4}}),
      {},
      FirstShownLine,
      0x6E}},
    {"pal_codes", {Alternating(0x32, 0x3B, 40), {}, 60, 0x00}},
    {"dither_codes", {Alternating(0x46, 0x51, 41), {}, 150, 0x11}},
    {"interlace_whole_screen", {EveryCode(288), EveryCode(288, 64), FirstShownLine, 0x00}},
    {"interlace_two_lines", {{0x15, 0x25}, {0x45, 0x65}, 120, 0x00}},
    {"two_lines_at_the_top", {{0x71, 0x32}, {}, FirstShownLine, 0x00}},
    {"two_lines_at_the_bottom", {{0x71, 0x32}, {}, 250, 0x06}},
    {"most_from_the_middle", {EveryCode(152, 3), {}, 100, 0x00}},
    {"most_from_line_0", {EveryCode(252, 7), {}, 0, 0x71}},
    {"across_the_counter_wrap", {EveryCode(40, 9), {}, 300, 0x3E}},
};

const RasterBar KeysBar{{0x71, 0x32}, {}, 100, 0x06};

class OnEmulator : public ::testing::Test {
protected:
    void SetUp() override {
        if (RunPrg().empty())
            GTEST_SKIP() << "no emulator: VELLORAN_XPLUS4 names VICE's run-prg.sh or its folder";
    }
    TempDir dir_;
};

class Plus4ProgramOnEmulator : public OnEmulator,
                               public ::testing::WithParamInterface<EmulatorCase> {};
using Plus4ProgramKeys = OnEmulator;

// Both frames show the bar, an interlace bar one table in each.
TEST_P(Plus4ProgramOnEmulator, ShowsEveryLineOfTheBar) {
    const RasterBar& bar = GetParam().bar;
    EXPECT_EQ(BarMismatches(RunTwoFrames(MakePlus4Program(bar).bytes, dir_.path()), bar), "");
}

INSTANTIATE_TEST_SUITE_P(Bars, Plus4ProgramOnEmulator, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The emulator presses no key, so these programs read the keyboard's answer ($FF: no key) from
// one of their own bytes: the routine's first LDA $FF08 after the bar reads symbol instead.
Plus4Program ReadingKeysFrom(const char* symbol) {
    Plus4Program program = MakePlus4Program(KeysBar);
    const std::vector<std::uint8_t> keys{0xAD, 0x08, 0xFF};
    const auto end = program.bytes.begin() + 2 + program.symbols.at("bar_end") - Plus4BasicStart;
    const auto read = std::search(end, program.bytes.end(), keys.begin(), keys.end());
    if (read == program.bytes.end())
        throw std::logic_error("no LDA $FF08 after bar_end");
    const int address = program.symbols.at(symbol);
    read[1] = static_cast<std::uint8_t>(address & 0xFF);
    read[2] = static_cast<std::uint8_t>(address >> 8);
    return program;
}

// The frame parity, $00 and $FF in turn: all keys up in one frame, one down in the next. The
// program returns to BASIC, whose screen is then as after a program that returns at once.
TEST_F(Plus4ProgramKeys, AnyKeyReturnsToBasicWithTheScreenAsItWas) {
    const Plus4Program program = ReadingKeysFrom("bar_parity");
    std::vector<std::uint8_t> returning(program.bytes.begin(), program.bytes.begin() + 14);
    returning.push_back(0x60); // RTS

    auto expected = std::async(std::launch::async, RunFrame, returning, dir_.path(), "returning",
                               FrameEndCycles);
    const Frame after = RunFrame(program.bytes, dir_.path(), "keys", FrameEndCycles);
    const Frame basic = expected.get();
    std::size_t differing = 0;
    for (std::size_t i = 0; i < after.pixels.size(); ++i)
        differing += after.pixels[i] != basic.pixels[i];
    EXPECT_EQ(differing, 0u);
}

// The saved $FF06, never $FF: a key down from the start, as the RETURN of RUN is, ends nothing.
TEST_F(Plus4ProgramKeys, AKeyDownSinceTheStartIsNotAPress) {
    const Plus4Program program = ReadingKeysFrom("bar_saved_ff06");
    EXPECT_EQ(Mismatches(RunFrame(program.bytes, dir_.path(), "held", FrameEndCycles), KeysBar,
                         KeysBar.frameA),
              "");
}

} // namespace
