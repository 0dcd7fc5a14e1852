#include "core/palette/named_palettes.h"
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

constexpr int PalTop = FrameOf(VideoSystem::Pal).firstShown;
constexpr int NtscTop = FrameOf(VideoSystem::Ntsc).firstShown;
constexpr VideoSystem Ntsc = VideoSystem::Ntsc;

// Code lists like each mode's (a ramp, runs of stops, the alternations of pal and dither, two
// tables), of two lines and as many as fit, at the top, in the middle and at the bottom of the
// screen, from line 0 and across the raster counter's wrap; on PAL and on NTSC, whose frame
// has its own lines, its own lines shown and its own wrap.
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
      PalTop,
      0x6E}},
    {"pal_codes", {Alternating(0x32, 0x3B, 40), {}, 60, 0x00}},
    {"dither_codes", {Alternating(0x46, 0x51, 41), {}, 150, 0x11}},
    {"interlace_whole_screen", {EveryCode(288), EveryCode(288, 64), PalTop, 0x00}},
    {"interlace_two_lines", {{0x15, 0x25}, {0x45, 0x65}, 120, 0x00}},
    {"two_lines_at_the_top", {{0x71, 0x32}, {}, PalTop, 0x00}},
    {"two_lines_at_the_bottom", {{0x71, 0x32}, {}, 250, 0x06}},
    {"most_from_the_middle", {EveryCode(152, 3), {}, 100, 0x00}},
    {"most_from_line_0", {EveryCode(252, 7), {}, 0, 0x71}},
    {"across_the_counter_wrap", {EveryCode(40, 9), {}, 300, 0x3E}},
    {"ntsc_centred", {EveryCode(16, 5), {}, CentredFirstLine(16, Ntsc), 0x00, Ntsc}},
    {"ntsc_interlace_whole_screen", {EveryCode(242), EveryCode(242, 64), NtscTop, 0x00, Ntsc}},
    {"ntsc_two_lines_at_the_top", {{0x71, 0x32}, {}, NtscTop, 0x06, Ntsc}},
    {"ntsc_two_lines_at_the_bottom", {{0x71, 0x32}, {}, 226, 0x06, Ntsc}},
    {"ntsc_most_from_line_0", {EveryCode(228, 7), {}, 0, 0x71, Ntsc}},
    {"ntsc_across_the_counter_wrap", {EveryCode(40, 9), {}, 250, 0x3E, Ntsc}},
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
    EXPECT_EQ(
        BarMismatches(RunTwoFrames(MakePlus4Program(bar).bytes, dir_.path(), bar.video), bar), "");
}

INSTANTIATE_TEST_SUITE_P(Bars, Plus4ProgramOnEmulator, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the program's file holds the byte at the routine's symbol.
std::ptrdiff_t Offset(const Plus4Program& program, const char* symbol) {
    return 2 + program.symbols.at(symbol) - Plus4BasicStart;
}

// The emulator presses no key, so these programs read the keyboard's answer ($FF: no key) from
// one of their own bytes: the routine's first LDA $FF08 after the bar reads symbol instead.
Plus4Program ReadingKeysFrom(const char* symbol) {
    Plus4Program program = MakePlus4Program(KeysBar);
    const std::vector<std::uint8_t> keys{0xAD, 0x08, 0xFF};
    const auto end = program.bytes.begin() + Offset(program, "bar_end");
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
                               FrameEndCycles, VideoSystem::Pal);
    const Frame after = RunFrame(program.bytes, dir_.path(), "keys", FrameEndCycles);
    const Frame basic = expected.get();
    std::size_t differing = 0;
    for (std::size_t i = 0; i < after.pixels.size(); ++i)
        differing += after.pixels[i] != basic.pixels[i];
    EXPECT_EQ(differing, 0u);
}

// The byte of the routine's own at symbol set to value, as an earlier call may have left it.
void Preset(Plus4Program& program, const char* symbol, std::uint8_t value) {
    program.bytes.begin()[Offset(program, symbol)] = value;
}

// The saved $FF06, never $FF: a key down from the start, as the RETURN of RUN is, ends nothing,
// in the first call and in one after an earlier call that ended on a key.
TEST_F(Plus4ProgramKeys, AKeyDownSinceTheStartIsNotAPress) {
    for (const std::uint8_t armed : {0x00, 0xFF}) {
        Plus4Program program = ReadingKeysFrom("bar_saved_ff06");
        Preset(program, "bar_armed", armed);
        EXPECT_EQ(Mismatches(RunFrame(program.bytes, dir_.path(), "held", FrameEndCycles), KeysBar,
                             KeysBar.frameA),
                  "")
            << "armed left at " << int(armed);
    }
}

// Where an earlier call left the frame parity, the first frame shows table A: the routine, made
// to stop after the bar's first frame (JMP to itself where the outside colour is written),
// leaves the last line's colour on the whole screen.
TEST_F(Plus4ProgramKeys, TheFirstFrameIsFrameA) {
    const RasterBar bar{{0x71, 0x32}, {0x45, 0x16}, 100, 0x06};
    for (const std::uint8_t parity : {0x00, 0xFF}) {
        Plus4Program program = MakePlus4Program(bar);
        Preset(program, "bar_parity", parity);
        const int end = program.symbols.at("bar_end");
        const auto at = program.bytes.begin() + Offset(program, "bar_end");
        ASSERT_EQ(at[0], 0xA9) << "LDA #outside at bar_end";
        at[0] = 0x4C;
        at[1] = static_cast<std::uint8_t>(end & 0xFF);
        at[2] = static_cast<std::uint8_t>(end >> 8);
        const Frame frame = RunFrame(program.bytes, dir_.path(), "first", FrameEndCycles);
        const auto lastA = FindNamedPalette("yape-pal")->colours[0x32];
        EXPECT_EQ(std::count(frame.pixels.begin(), frame.pixels.end(), lastA),
                  std::ssize(frame.pixels))
            << "parity left at " << int(parity);
    }
}

// A caller's interrupt flag, set or clear, is as it was after the routine returns: the caller
// below calls it with SEI or CLI, then shows the flag it gets back as the whole screen's colour.
TEST_F(Plus4ProgramKeys, TheCallersInterruptFlagIsKept) {
    constexpr std::uint8_t Set = 0x71, Clear = 0x32;
    for (const bool disable : {true, false}) {
        Plus4Program program = ReadingKeysFrom("bar_parity");
        const int caller = Plus4BasicStart + static_cast<int>(program.bytes.size()) - 2;
        const std::uint8_t show[] = {0x20, 0x0D, 0x10}; // JSR bar_show
        program.bytes.push_back(disable ? 0x78 : 0x58); // SEI or CLI
        program.bytes.insert(program.bytes.end(), std::begin(show), std::end(show));
        const std::vector<std::uint8_t> tell{0x08, 0x68,  0x78,             // PHP, PLA, SEI
                                             0x29, 0x04,  0xF0, 0x04,       // AND #$04, BEQ clear
                                             0xA9, Set,   0xD0, 0x02,       // LDA #Set, BNE show
                                             0xA9, Clear,                   // clear: LDA #Clear
                                             0x8D, 0x19,  0xFF,             // show: STA $FF19
                                             0xAD, 0x06,  0xFF, 0x29, 0xEF, // LDA $FF06, AND #$EF
                                             0x8D, 0x06,  0xFF}; // STA $FF06: blank the screen
        program.bytes.insert(program.bytes.end(), tell.begin(), tell.end());
        const int hang = Plus4BasicStart + static_cast<int>(program.bytes.size()) - 2;
        program.bytes.insert(program.bytes.end(), {0x4C, static_cast<std::uint8_t>(hang & 0xFF),
                                                   static_cast<std::uint8_t>(hang >> 8)});
        const std::string sys = std::to_string(caller); // BASIC's SYS 4109 calls it instead
        ASSERT_EQ(sys.size(), 4u);
        std::copy(sys.begin(), sys.end(), program.bytes.begin() + 7);
        ASSERT_EQ(program.symbols.at("bar_show"), 0x100D);

        const Frame frame = RunFrame(program.bytes, dir_.path(), "caller", FrameEndCycles);
        const auto expected = FindNamedPalette("yape-pal")->colours[disable ? Set : Clear];
        EXPECT_EQ(std::count(frame.pixels.begin(), frame.pixels.end(), expected),
                  std::ssize(frame.pixels))
            << (disable ? "SEI" : "CLI");
    }
}

} // namespace
