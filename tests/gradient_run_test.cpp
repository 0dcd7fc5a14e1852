#include "core/app_dir.h"
#include "core/error.h"
#include "core/gradient/gradient_run.h"
#include "core/matching/palette_matching.h"
#include "core/palette/code_text.h"
#include "core/palette/palette_file.h"
#include "test_support.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace velloran;
using velloran::testing::ShippedPalette;
using velloran::testing::ThrowsError;

namespace {

constexpr TColor Grey(std::uint32_t v) {
    return v << 16 | v << 8 | v;
}

RunInputs ShippedDefaults() {
    RunInputs in;
    in.palette = ShippedPalette();
    return in;
}

// Everything a run reports, in the order it arrives.
struct Recording {
    std::vector<std::pair<char, std::int32_t>> events; // 'I' for onIdeal, 'R' for onRow
    std::vector<TColor> ideals;
    std::vector<RowResult> rows;
    std::vector<std::string> texts;
    std::string result;

    void Run(const RunInputs& in) {
        result = GradientRun(
            in,
            [this](std::int32_t row, TColor ideal) {
                events.emplace_back('I', row);
                ideals.push_back(ideal);
            },
            [this](const RowResult& row, const std::string& text) {
                events.emplace_back('R', row.row);
                rows.push_back(row);
                texts.push_back(text);
            });
    }

    std::vector<RowResult> FirstRowsOfSteps() const {
        std::vector<RowResult> firsts;
        for (const RowResult& row : rows)
            if (row.newStep)
                firsts.push_back(row);
        return firsts;
    }

    std::vector<std::int32_t> StepStarts() const {
        std::vector<std::int32_t> starts;
        for (const RowResult& row : FirstRowsOfSteps())
            starts.push_back(row.row);
        return starts;
    }
};

Recording Record(const RunInputs& in) {
    Recording recording;
    recording.Run(in);
    return recording;
}

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos;
         from = at + separator.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

TEST(GradientRun, DefaultRun) {
    const RunInputs in = ShippedDefaults();
    const Recording run = Record(in);

    EXPECT_EQ(run.StepStarts(),
              (std::vector<std::int32_t>{0,   11,  32,  53,  74,  95,  116, 137, 158, 179,
                                         200, 222, 243, 264, 285, 306, 327, 348, 369, 390}));
    const std::vector<RowResult> steps = run.FirstRowsOfSteps();
    ASSERT_EQ(steps.size(), 20u);
    EXPECT_EQ(steps[0].stepped, in.start);
    EXPECT_EQ(steps[1].stepped, 0x004A4A43u);
    EXPECT_EQ(steps[10].stepped, 0x00A5A562u);
    EXPECT_EQ(steps[19].stepped, 0x00FFFF80u);

    ASSERT_EQ(run.ideals.size(), 401u);
    EXPECT_EQ(run.ideals[0], in.start);
    EXPECT_EQ(run.ideals[100], 0x00707050u);
    // Green and blue are 159, not 160: the per-row change is held as a double
    // and the sum formed in extended precision.
    EXPECT_EQ(run.ideals[200], 0x009F9F60u);
    EXPECT_EQ(run.ideals[400], in.finish);

    const std::vector<std::string> entries = Split(run.result, " ");
    ASSERT_EQ(entries.size(), 20u) << run.result;
    for (std::size_t k = 0; k < entries.size(); ++k) {
        EXPECT_EQ(steps[k].step, std::int64_t(k));
        EXPECT_EQ(entries[k], CodeText(steps[k].match)) << "step " << k;
    }
    EXPECT_EQ(run.result, run.texts.back());
}

TEST(GradientRun, RowsArriveInOrderWithTheIdealFirst) {
    const RunInputs in = ShippedDefaults();
    const Recording run = Record(in);

    std::vector<std::pair<char, std::int32_t>> expected;
    for (std::int32_t i = 0; i <= in.idealHeight; ++i) {
        expected.emplace_back('I', i);
        expected.emplace_back('R', i);
    }
    ASSERT_EQ(run.events, expected);

    std::int64_t previousStep = -1;
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        const RowResult& row = run.rows[i];
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(row.ideal, run.ideals[i]);
        EXPECT_EQ(row.newStep, row.step > previousStep);
        EXPECT_EQ(row.match, FindNearest(row.stepped, in.palette, in.method));
        if (i > 0 && row.step == run.rows[i - 1].step) {
            EXPECT_EQ(row.stepped, run.rows[i - 1].stepped);
            EXPECT_EQ(row.match, run.rows[i - 1].match);
        }
        // The text grows only at the first row of a step, by that step's entry.
        const std::string before = i > 0 ? run.texts[i - 1] : "";
        const std::string entry = row.newStep ? (i > 0 ? " " : "") + CodeText(row.match) : "";
        EXPECT_EQ(run.texts[i], before + entry);
        previousStep = row.step;
    }
}

// Rows 50, 150, 250 and 350 lie exactly halfway between steps and go to the even one.
TEST(GradientRun, HalfwayRowsGoToTheEvenStep) {
    RunInputs in;
    in.start = 0x00000000;
    in.finish = 0x00000002;
    in.steps = 5;
    const Recording run = Record(in);
    EXPECT_EQ(run.StepStarts(), (std::vector<std::int32_t>{0, 51, 150, 251, 350}));
    std::vector<std::int32_t> reds;
    for (const RowResult& row : run.FirstRowsOfSteps())
        reds.push_back(GetR(row.stepped));
    // Step 1 is 1, not 0: 0.005 as a double lies slightly above 0.005.
    EXPECT_EQ(reds, (std::vector<std::int32_t>{0, 1, 1, 2, 2}));
}

// 1/400 and 2/400 held as doubles lie slightly above their values, so the halves
// at rows 100 and 200 round up; 13/400 makes 6.5 at row 200 round up too.
TEST(GradientRun, IdealKeepsTheExcessOfTheDoublePerRowChange) {
    RunInputs in;
    in.start = 0x00000000;
    in.finish = 0x00020D01; // red 1, green 13, blue 2
    const Recording run = Record(in);
    EXPECT_EQ(run.ideals.at(100), 0x00010300u);
    EXPECT_EQ(run.ideals.at(200), 0x00010701u);
}

// Red 1 to 76 in 7 steps: step 5 is 63.5 in exact arithmetic. Taking k × d
// first and multiplying by the step length last lands just below the half;
// multiplying the change by the step length first lands on it and gives 64.
TEST(GradientRun, StepColourMultipliesByTheStepLengthLast) {
    RunInputs in;
    in.start = 0x00000001;
    in.finish = 0x0000004C;
    in.steps = 7;
    const Recording run = Record(in);
    std::vector<std::int32_t> reds;
    for (const RowResult& row : run.FirstRowsOfSteps())
        reds.push_back(GetR(row.stepped));
    EXPECT_EQ(reds, (std::vector<std::int32_t>{1, 14, 26, 38, 51, 63, 76}));
}

TEST(GradientRun, TwoHundredStepsAreTwoRowsApartButOnce) {
    RunInputs in = ShippedDefaults();
    in.steps = 200;
    std::vector<std::int32_t> expected;
    for (std::int32_t row = 0; row <= 200; row += 2)
        expected.push_back(row);
    for (std::int32_t row = 203; row <= 399; row += 2)
        expected.push_back(row);
    ASSERT_EQ(expected.size(), 200u);
    const Recording run = Record(in);
    EXPECT_EQ(run.StepStarts(), expected);
    EXPECT_EQ(Split(run.result, " ").size(), 200u);
}

TEST(GradientRun, FlatGradientRepeatsOneColour) {
    for (TColor colour : {Grey(0), Grey(255), TColor(0x00408020)}) {
        SCOPED_TRACE(::testing::Message() << "colour " << std::hex << colour);
        RunInputs in = ShippedDefaults();
        in.start = in.finish = colour;
        in.steps = 7;
        const Recording run = Record(in);
        for (const RowResult& row : run.rows) {
            EXPECT_EQ(row.ideal, colour) << "row " << row.row;
            EXPECT_EQ(row.stepped, colour) << "row " << row.row;
        }
        const std::string code = CodeText(FindNearest(colour, in.palette, in.method));
        EXPECT_EQ(Split(run.result, " "), std::vector<std::string>(7, code)) << run.result;
    }
}

// The stepped colour of a run's last row is the finish colour whenever both
// heights agree, and step 0's is the start colour.
void ExpectStepsSpanStartToFinish(const Recording& run, const RunInputs& in) {
    ASSERT_FALSE(run.rows.empty());
    EXPECT_EQ(run.rows.front().stepped, in.start);
    EXPECT_EQ(run.rows.back().stepped, in.finish);
}

TEST(GradientRun, EveryStepCountFrom2To401GivesThatManyEntries) {
    for (std::int32_t n = 2; n <= 401; ++n) {
        SCOPED_TRACE("steps " + std::to_string(n));
        RunInputs in;
        in.steps = n;
        const Recording run = Record(in);
        EXPECT_EQ(Split(run.result, " ").size(), std::size_t(n));
        EXPECT_EQ(run.rows.back().step, n - 1);
        ExpectStepsSpanStartToFinish(run, in);
    }
}

// Step counts the window's field only passes while it is being edited.
struct StepCountCase {
    const char* name;
    std::int32_t steps;
    std::size_t entries;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StepCountCase& c, std::ostream* os) {
    *os << c.name;
}

class GradientRunStepCountTest : public ::testing::TestWithParam<StepCountCase> {};

TEST_P(GradientRunStepCountTest, RunsToTheEnd) {
    RunInputs in = ShippedDefaults();
    in.steps = GetParam().steps;
    const Recording run = Record(in);
    ASSERT_EQ(run.rows.size(), 401u);
    EXPECT_EQ(Split(run.result, " ").size(), GetParam().entries) << run.result;
    ExpectStepsSpanStartToFinish(run, in);
    if (GetParam().entries == 1) {
        // A negative step length makes the step index fall, so only row 0 begins a step.
        EXPECT_EQ(run.StepStarts(), std::vector<std::int32_t>{0});
        EXPECT_EQ(run.result, CodeText(FindNearest(in.start, in.palette, in.method)));
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, GradientRunStepCountTest,
                         ::testing::Values(StepCountCase{"Zero", 0, 1},
                                           StepCountCase{"MinusOne", -1, 1},
                                           StepCountCase{"IntMin", INT_MIN, 1},
                                           StepCountCase{"FourHundredTwo", 402, 401},
                                           StepCountCase{"IntMax", INT_MAX, 401}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GradientRun, OneStepFailsAfterTheFirstIdealRow) {
    RunInputs in = ShippedDefaults();
    in.steps = 1;
    Recording run;
    EXPECT_TRUE(ThrowsError([&] { run.Run(in); }, ErrorCode::ZeroDivide,
                            "Floating point division by zero"));
    EXPECT_EQ(run.events, (std::vector<std::pair<char, std::int32_t>>{{'I', 0}}));
}

// A zero height fails before any row; red is divided first, so its change decides the error.
struct ZeroHeightCase {
    const char* name;
    TColor start, finish;
    int code;
    const char* message;
};

void PrintTo(const ZeroHeightCase& c, std::ostream* os) {
    *os << c.name;
}

class GradientRunZeroHeightTest : public ::testing::TestWithParam<ZeroHeightCase> {};

TEST_P(GradientRunZeroHeightTest, FailsBeforeAnyRow) {
    const ZeroHeightCase& c = GetParam();
    RunInputs in = ShippedDefaults();
    in.start = c.start;
    in.finish = c.finish;
    in.idealHeight = 0;
    Recording run;
    EXPECT_TRUE(ThrowsError([&] { run.Run(in); }, c.code, c.message));
    EXPECT_TRUE(run.events.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Colours, GradientRunZeroHeightTest,
    ::testing::Values(ZeroHeightCase{"Defaults", 0x00404040, 0x00FFFF80, ErrorCode::ZeroDivide,
                                     "Floating point division by zero"},
                      ZeroHeightCase{"SameColour", 0x00404040, 0x00404040, ErrorCode::InvalidOp,
                                     "Invalid floating point operation"},
                      ZeroHeightCase{"OnlyRedEqual", 0x00FF0010, 0x00000010, ErrorCode::InvalidOp,
                                     "Invalid floating point operation"},
                      ZeroHeightCase{"OnlyRedDiffers", 0x00000010, 0x00000020,
                                     ErrorCode::ZeroDivide, "Floating point division by zero"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GradientRun, NegativeHeightHasNoRows) {
    RunInputs in = ShippedDefaults();
    in.idealHeight = -1;
    Recording run;
    run.Run(in);
    EXPECT_EQ(run.result, "");
    EXPECT_TRUE(run.events.empty());
}

// Grey 0 to grey 200 over 200 rows changes by exactly 1 per row, while the
// 400-row step height makes each step 100 rows long.
TEST(GradientRun, StepHeightSetsOnlyTheStepLength) {
    RunInputs in = ShippedDefaults();
    in.start = Grey(0);
    in.finish = Grey(200);
    in.idealHeight = 200;
    in.stepHeight = 400;
    in.steps = 5;
    const Recording run = Record(in);
    ASSERT_EQ(run.rows.size(), 201u);
    for (std::uint32_t i = 0; i <= 200; ++i)
        EXPECT_EQ(run.ideals[i], Grey(i)) << "row " << i;
    EXPECT_EQ(run.StepStarts(), (std::vector<std::int32_t>{0, 51, 150}));
    std::vector<TColor> stepped;
    for (const RowResult& row : run.FirstRowsOfSteps())
        stepped.push_back(row.stepped);
    EXPECT_EQ(stepped, (std::vector<TColor>{Grey(0), Grey(100), Grey(200)}));
    EXPECT_EQ(Split(run.result, " ").size(), 3u);
}

// Five steps from grey 0 to grey 200 are greys 0, 50, 100, 150 and 200 exactly;
// the palette holds those at 00, 10, 21, 32 and 71 and magenta elsewhere.
RunInputs FiveKnownMatches(bool commas) {
    RunInputs in;
    in.start = Grey(0);
    in.finish = Grey(200);
    in.steps = 5;
    in.commas = commas;
    in.palette.fill(0x00FF00FF);
    in.palette[0x00] = Grey(0);
    in.palette[0x10] = Grey(50);
    in.palette[0x21] = Grey(100);
    in.palette[0x32] = Grey(150);
    in.palette[0x71] = Grey(200);
    return in;
}

// Against an all-black palette, method 2 matches the dark steps to 00 and
// finds nothing for steps 191 and 255.
RunInputs LastTwoUnmatched(bool commas) {
    RunInputs in;
    in.start = Grey(0);
    in.finish = Grey(255);
    in.steps = 5;
    in.method = mmKeepTrack2;
    in.commas = commas;
    return in;
}

struct TextCase {
    const char* name;
    RunInputs inputs;
    const char* expected;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class GradientRunTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(GradientRunTextTest, WritesEachStepsCode) {
    const Recording run = Record(GetParam().inputs);
    EXPECT_EQ(run.result, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Separators, GradientRunTextTest,
    ::testing::Values(TextCase{"Spaces", FiveKnownMatches(false), "00 10 21 32 71"},
                      TextCase{"Commas", FiveKnownMatches(true), "00, 10, 21, 32, 71"},
                      TextCase{"UnmatchedSpaces", LastTwoUnmatched(false), "00 00 00 -- --"},
                      TextCase{"UnmatchedCommas", LastTwoUnmatched(true), "00, 00, 00, --, --"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GradientRun, UnmatchedStepsReportNoMatch) {
    const Recording run = Record(LastTwoUnmatched(false));
    for (const RowResult& row : run.rows)
        EXPECT_EQ(row.match, row.step >= 3 ? -1 : 0) << "row " << row.row;
}

// A perceptual rule changes only the choice of entry: rows, steps and colours stay the exact
// run's, and every step finds an entry.
TEST(GradientRun, PerceptualRulesKeepTheExactColours) {
    RunInputs in = ShippedDefaults();
    in.steps = 37;
    const Recording exact = Record(in);
    for (MatchMethod method : {mmRedmean, mmOklab, mmCiede2000, mmHyab}) {
        in.method = method;
        const Recording run = Record(in);
        ASSERT_EQ(run.rows.size(), exact.rows.size());
        std::string text;
        for (std::size_t i = 0; i < run.rows.size(); ++i) {
            const RowResult& row = run.rows[i];
            SCOPED_TRACE("method " + std::to_string(method) + ", row " + std::to_string(i));
            EXPECT_EQ(row.ideal, exact.rows[i].ideal);
            EXPECT_EQ(row.step, exact.rows[i].step);
            EXPECT_EQ(row.stepped, exact.rows[i].stepped);
            EXPECT_EQ(row.newStep, exact.rows[i].newStep);
            EXPECT_EQ(row.match, FindNearest(row.stepped, in.palette, method));
            EXPECT_GE(row.match, 0);
            if (row.newStep)
                text += (i > 0 ? " " : "") + CodeText(row.match);
        }
        EXPECT_EQ(run.result, text);
    }
}

// Black to white on a straight line in Oklab: lightness 0.5, halfway, is grey 99 (linear
// light 0.125), where the exact run has 128. The steps sit where the exact run's do.
TEST(GradientRun, OklabInterpolationRunsStraightInOklab) {
    RunInputs in = ShippedDefaults();
    in.start = Grey(0);
    in.finish = Grey(255);
    in.steps = 3;
    const Recording exact = Record(in);
    in.space = Interpolation::Oklab;
    const Recording run = Record(in);

    EXPECT_EQ(run.StepStarts(), exact.StepStarts());
    const std::vector<RowResult> steps = run.FirstRowsOfSteps();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].stepped, Grey(0));
    EXPECT_EQ(steps[1].stepped, Grey(99));
    EXPECT_EQ(steps[2].stepped, Grey(255));
    EXPECT_EQ(run.ideals[0], Grey(0));
    EXPECT_EQ(run.ideals[200], Grey(99));
    EXPECT_EQ(run.ideals[400], Grey(255));
    for (const RowResult& row : run.rows)
        EXPECT_EQ(row.match, FindNearest(row.stepped, in.palette, in.method)) << row.row;
}

// Interpolated in Oklab, the run still begins and ends on its own end colours.
TEST(GradientRun, OklabInterpolationKeepsTheEnds) {
    RunInputs in = ShippedDefaults();
    in.space = Interpolation::Oklab;
    const Recording run = Record(in);
    const std::vector<RowResult> steps = run.FirstRowsOfSteps();
    ASSERT_EQ(steps.size(), 20u);
    EXPECT_EQ(steps.front().stepped, in.start);
    EXPECT_EQ(steps.back().stepped, in.finish);
    EXPECT_EQ(run.ideals.front(), in.start);
    EXPECT_EQ(run.ideals.back(), in.finish);
}

} // namespace
