#include "export/plus4_program.h"
#include "tests/test_support.h"

#include <gtest/gtest.h>
#include <vector>

using namespace velloran;
using velloran::testing::ThrowsError;

namespace {

RasterBar Bar(std::vector<int> a, std::vector<int> b, int firstLine, int outside = 0) {
    return {std::move(a), std::move(b), firstLine, outside};
}

std::vector<int> Ramp(int lines) {
    std::vector<int> codes(lines);
    for (int i = 0; i < lines; ++i)
        codes[i] = i % 128;
    return codes;
}

std::vector<int> At(const Plus4Program& program, std::size_t offset, std::size_t count) {
    return {program.bytes.begin() + static_cast<std::ptrdiff_t>(offset),
            program.bytes.begin() + static_cast<std::ptrdiff_t>(offset + count)};
}

TEST(Plus4Program, LoadsAt1001AndRunsTheRoutineFromItsBasicLine) {
    const Plus4Program program = MakePlus4Program(Bar({0x06, 0x71}, {}, 100));
    // Load address, then "10 SYS4109": link to the program's end, line 10, SYS, the digits.
    EXPECT_EQ(At(program, 0, 14), (std::vector<int>{0x01, 0x10, 0x0B, 0x10, 0x0A, 0x00, 0x9E, '4',
                                                    '1', '0', '9', 0x00, 0x00, 0x00}));
    EXPECT_EQ(program.symbols.at("bar_show"), 4109);
    EXPECT_EQ(program.bytes[14], 0x08); // PHP, at 4109
}

// Each table sits at its documented offset, the codes as given, then the $FF that ends it.
TEST(Plus4Program, TablesHoldTheCodesAtTheirOffsets) {
    const struct {
        const char* name;
        RasterBar bar;
    } cases[] = {
        {"two lines", Bar({0x00, 0x7F}, {}, 250)},
        {"every code twice and more", Bar(Ramp(288), {}, 276)},
        {"interlace", Bar({0x12, 0x34, 0x56}, {0x65, 0x43, 0x21}, 0)},
        {"interlace, longest", Bar(Ramp(288), std::vector<int>(288, 0x71), 276)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Plus4Program program = MakePlus4Program(c.bar);
        const std::size_t lines = c.bar.frameA.size();
        ASSERT_LE(program.tableB + lines + 1, program.bytes.size());
        std::vector<int> a(c.bar.frameA);
        a.push_back(0xFF);
        EXPECT_EQ(At(program, program.tableA, lines + 1), a);
        if (c.bar.frameB.empty()) {
            EXPECT_EQ(program.tableB, program.tableA);
            EXPECT_EQ(program.bytes.size(), program.tableA + lines + 1);
        } else {
            std::vector<int> b(c.bar.frameB);
            b.push_back(0xFF);
            EXPECT_EQ(At(program, program.tableB, lines + 1), b);
            EXPECT_EQ(program.bytes.size(), program.tableB + lines + 1);
        }
    }
}

TEST(Plus4Program, RefusesWhatItCannotShow) {
    const struct {
        RasterBar bar;
        const char* message;
    } cases[] = {
        {Bar({}, {}, 100), "the bar has no lines"},
        {Bar({1, -1, 2}, {}, 100), "the bar's line 2 has no colour code"},
        {Bar({1, 128}, {}, 100), "the bar's line 2 has code 128; colour codes are 0-127"},
        {Bar({1, 2}, {3, -1}, 100), "frame B's line 2 has no colour code"},
        {Bar({1, 2}, {3}, 100),
         "frame B has 1 line and frame A 2: an interlace bar has as many in each"},
        {Bar({1}, {}, 100, 128), "the outside colour 128 is not a colour code (0-127)"},
        {Bar({1}, {}, 312), "raster line 312 is out of range: a PAL frame has lines 0-311"},
        {Bar({1}, {}, -1), "raster line -1 is out of range: a PAL frame has lines 0-311"},
        {Bar({1}, {}, 252),
         "raster line 252 is not shown: a PAL screen shows lines 276-311 and 0-251"},
        {Bar({1}, {}, 275),
         "raster line 275 is not shown: a PAL screen shows lines 276-311 and 0-251"},
        {Bar(Ramp(13), {}, 240),
         "a bar of 13 lines does not fit from raster line 240: 12 fit from there down to line "
         "251, the last shown"},
        {Bar(Ramp(289), {}, 276),
         "a bar of 289 lines does not fit from raster line 276: 288 fit from there down to line "
         "251, the last shown"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(
            ThrowsError([&] { MakePlus4Program(c.bar); }, ErrorCode::RangeCheck, c.message));
        EXPECT_TRUE(
            ThrowsError([&] { RasterRoutineSource(c.bar, *FindOutputSyntax("acme"), "b", false); },
                        ErrorCode::RangeCheck, c.message));
    }
}

TEST(Plus4Program, BarsThatJustFitAreMade) {
    for (const RasterBar& bar : {Bar(Ramp(288), {}, 276), Bar(Ramp(12), {}, 240),
                                 Bar(Ramp(1), {}, 251), Bar(Ramp(252), {}, 0)})
        EXPECT_NO_THROW(MakePlus4Program(bar)) << bar.firstLine;
}

// Centred on the 288 lines shown, which start at raster line 276 and wrap after 311.
TEST(Plus4Program, CentredFirstLine) {
    EXPECT_EQ(CentredFirstLine(288), 276);
    EXPECT_EQ(CentredFirstLine(287), 276);
    EXPECT_EQ(CentredFirstLine(16), 276 + 136 - 312);
    EXPECT_EQ(CentredFirstLine(1), 276 + 143 - 312);
    EXPECT_TRUE(ThrowsError([] { CentredFirstLine(289); }, ErrorCode::RangeCheck,
                            "a bar of 289 lines does not fit on a PAL screen, which shows 288 "
                            "lines"));
}

// NTSC shows 242 lines from raster line 248, wrapping after 261.
TEST(Plus4Program, NtscFrame) {
    constexpr VideoSystem ntsc = VideoSystem::Ntsc;
    EXPECT_EQ(CentredFirstLine(242, ntsc), 248);
    EXPECT_EQ(CentredFirstLine(16, ntsc), 248 + 113 - 262);
    EXPECT_TRUE(ThrowsError([] { CentredFirstLine(243, VideoSystem::Ntsc); }, ErrorCode::RangeCheck,
                            "a bar of 243 lines does not fit on an NTSC screen, which shows 242 "
                            "lines"));
    const auto bar = [](int lines, int first) {
        RasterBar made = Bar(Ramp(lines), {}, first);
        made.video = VideoSystem::Ntsc;
        return made;
    };
    for (const RasterBar& fits : {bar(242, 248), bar(228, 0), bar(1, 227), bar(20, 250)})
        EXPECT_NO_THROW(MakePlus4Program(fits)) << fits.firstLine;
    const struct {
        RasterBar bar;
        const char* message;
    } refused[] = {
        {bar(1, 262), "raster line 262 is out of range: an NTSC frame has lines 0-261"},
        {bar(1, 240), "raster line 240 is not shown: an NTSC screen shows lines 248-261 and 0-227"},
        {bar(2, 227), "a bar of 2 lines does not fit from raster line 227: 1 fit from there down "
                      "to line 227, the last shown"},
    };
    for (const auto& c : refused) {
        EXPECT_TRUE(
            ThrowsError([&] { MakePlus4Program(c.bar); }, ErrorCode::RangeCheck, c.message));
        EXPECT_EQ(IsShown(c.bar.firstLine, ntsc), c.bar.firstLine == 227);
    }
}

} // namespace
