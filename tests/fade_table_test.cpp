#include "core/colour/color_difference.h"
#include "core/error.h"
#include "core/gradient/fade_table.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <vector>

using namespace velloran;
using velloran::testing::ShippedPalette;
using velloran::testing::ThrowsError;

namespace {

// The step entries of a window-sized run, taken from GradientRun itself.
std::vector<std::vector<GradientStep>> RunEachCode(const FadeInputs& in, MatchMethod method) {
    std::vector<std::vector<GradientStep>> table;
    for (const int code : in.codes) {
        RunInputs run;
        run.start = in.palette[code];
        run.finish = in.target;
        run.steps = in.steps;
        run.method = method;
        run.space = in.space;
        run.palette = in.palette;
        std::vector<GradientStep>& steps = table.emplace_back();
        GradientRun(run, {}, [&](const RowResult& row, const std::string&) {
            if (row.newStep)
                steps.push_back({row.stepped, row.match});
        });
    }
    return table;
}

std::vector<int> AllCodes() {
    std::vector<int> codes;
    for (int code = 0; code < PaletteSize; ++code)
        codes.push_back(code);
    return codes;
}

TEST(FadeTable, EqualsTheRunOfEachCode) {
    struct Case {
        MatchMethod method;
        Interpolation space;
        TColor target;
        std::int32_t steps;
    };
    const Case cases[] = {
        {mmKeepTrack, Interpolation::Exact, 0x00000000, 16},
        {mmKeepTrack2, Interpolation::Exact, 0x00FFFFFF, 9}, // unmatched steps stay -1
        {mmLuminanceOnly, Interpolation::Oklab, 0x00FFFF80, 5},
        {mmRedmean, Interpolation::Exact, 0x00404040, 200},
        {mmOklab, Interpolation::Oklab, 0x000000FF, 7},
        {mmHyab, Interpolation::Exact, 0x0000FF00, 12},
    };
    for (const Case& c : cases) {
        const FadeInputs in{ShippedPalette(), c.target, c.steps,
                            c.method,         c.space,  {0, 0x3A, 0x71, 5}};
        EXPECT_EQ(FadeTable(in), RunEachCode(in, c.method)) << "method " << c.method;
    }
}

// The table's fast ciede2000 search against every entry's dE00, computed one by one.
TEST(FadeTable, Ciede2000EqualsTheFullSearch) {
    const FadeInputs in{ShippedPalette(), 0, 16, mmCiede2000, Interpolation::Exact, AllCodes()};
    const std::vector<std::vector<GradientStep>> table = FadeTable(in);
    ASSERT_EQ(table.size(), 128u);

    // Any rule gives the same stepped colours; keep-track's matches are not used.
    std::vector<std::vector<TColor>> steps(PaletteSize);
    for (int code = 0; code < PaletteSize; ++code) {
        RunInputs run;
        run.start = in.palette[code];
        run.finish = in.target;
        run.steps = in.steps;
        GradientRun(run, {}, [&](const RowResult& row, const std::string&) {
            if (row.newStep)
                steps[code].push_back(row.stepped);
        });
    }
    for (int code = 0; code < PaletteSize; ++code) {
        ASSERT_EQ(table[code].size(), 16u);
        for (int k = 0; k < 16; ++k) {
            const TColor target = steps[code][k];
            int best = 0;
            for (int j = 1; j < PaletteSize; ++j)
                if (DeltaE00(target, in.palette[j]) < DeltaE00(target, in.palette[best]))
                    best = j;
            EXPECT_EQ(table[code][k].stepped, target);
            EXPECT_EQ(table[code][k].match, best) << "code " << code << ", step " << k;
        }
    }
}

// Keeping hues, each step is the nearest by dE00 among its colour's hue and black alone; the same
// fades without it leave the hue.
TEST(FadeTable, KeepHueMatchesWithinTheHueAndBlack) {
    FadeInputs in{ShippedPalette(), 0x00FFFFFF,           12,
                  mmCiede2000,      Interpolation::Exact, {0x00, 0x12, 0x35, 0x4A, 0x6F}};
    const std::vector<std::vector<GradientStep>> free = FadeTable(in);
    in.keepHue = true;
    const std::vector<std::vector<GradientStep>> kept = FadeTable(in);
    bool leftTheHue = false;
    for (std::size_t i = 0; i < in.codes.size(); ++i)
        for (int k = 0; k < in.steps; ++k) {
            const GradientStep& step = kept[i][k];
            EXPECT_EQ(step.stepped, free[i][k].stepped);
            int best = 0;
            for (int code = 1; code < PaletteSize; ++code)
                if ((Hue(code) == Hue(in.codes[i]) || Hue(code) == 0) &&
                    DeltaE00(step.stepped, in.palette[code]) <
                        DeltaE00(step.stepped, in.palette[best]))
                    best = code;
            EXPECT_EQ(step.match, best) << "code " << in.codes[i] << ", step " << k;
            leftTheHue |= Hue(free[i][k].match) != Hue(in.codes[i]) && Hue(free[i][k].match) != 0;
        }
    EXPECT_TRUE(leftTheHue);
}

TEST(FadeTable, FailsAsTheRunDoes) {
    const FadeInputs oneStep{ShippedPalette(), 0, 1, mmCiede2000, Interpolation::Exact, {3}};
    EXPECT_TRUE(ThrowsError([&] { FadeTable(oneStep); }, ErrorCode::ZeroDivide,
                            "Floating point division by zero"));
    const FadeInputs noCodes{ShippedPalette(), 0, 1, mmCiede2000, Interpolation::Exact, {}};
    EXPECT_TRUE(FadeTable(noCodes).empty());
}

TEST(FadeTable, TakesEveryCodeTwiceAtMost) {
    FadeInputs in{ShippedPalette(),
                  0,
                  2,
                  mmKeepTrack,
                  Interpolation::Exact,
                  std::vector<int>(MaxFadeCodes, 0x71)};
    EXPECT_EQ(FadeTable(in).size(), MaxFadeCodes);
    in.codes.push_back(0x71);
    EXPECT_TRUE(ThrowsError([&] { FadeTable(in); }, ErrorCode::InvalidOp,
                            "A fade of 257 colours is more than the 256 a table can take"));
}

#if defined(__cpp_lib_jthread)
// A newer edit or a closing window asks a fade to stop: the rows after the request are not
// worked out.
TEST(FadeTable, StopsBetweenRowsWhenAsked) {
    const FadeInputs in{ShippedPalette(), 0, 401, mmCiede2000, Interpolation::Exact,
                        std::vector<int>(MaxFadeCodes, 0x71)};
    std::stop_source source;
    source.request_stop();
    EXPECT_TRUE(FadeTable(in, source.get_token()).empty());
}
#endif

} // namespace
