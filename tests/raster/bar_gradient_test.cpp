#include "core/raster/bar_gradient.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace velloran;
using velloran::testing::ShippedPalette;

namespace {

// The steps of today's two-colour gradient, from GradientRun itself.
std::vector<BarEntry> RunSteps(TColor start, TColor finish, std::int32_t steps, MatchMethod method,
                               Interpolation space = Interpolation::Exact) {
    RunInputs run;
    run.start = start;
    run.finish = finish;
    run.steps = steps;
    run.method = method;
    run.space = space;
    run.palette = ShippedPalette();
    std::vector<BarEntry> entries;
    GradientRun(run, {}, [&](const RowResult& row, const std::string&) {
        if (row.newStep)
            entries.push_back({row.stepped, row.match});
    });
    return entries;
}

BarEntry Matched(TColor color, MatchMethod method) {
    return {color, FindNearest(color, ShippedPalette(), method)};
}

std::vector<BarEntry> Bar(std::vector<ColorStop> stops, std::int32_t entries, MatchMethod method,
                          Interpolation space = Interpolation::Exact) {
    return BarGradient({std::move(stops), entries, method, space, ShippedPalette()});
}

TEST(BarGradient, TwoStopsAreTodaysGradient) {
    struct Case {
        TColor start, finish;
        std::int32_t steps;
        MatchMethod method;
        Interpolation space;
    };
    const Case cases[] = {
        {0x00B55E6C, 0x00FFFFFF, 16, mmKeepTrack, Interpolation::Exact},
        {0x00404040, 0x00FFFF80, 2, mmCiede2000, Interpolation::Exact},
        {0x00000000, 0x00FFFFFF, 401, mmOklab, Interpolation::Oklab},
        {0x00FFFFFF, 0x00FFFFFF, 9, mmKeepTrack2, Interpolation::Exact}, // no match: -1
        {0x000000FF, 0x0000FF00, 37, mmHyab, Interpolation::Oklab},
        {0x00101010, 0x00F0E0D0, 200, mmRedmean, Interpolation::Exact},
        {0x00123456, 0x00654321, 23, mmLuminanceOnly, Interpolation::Exact},
    };
    for (const Case& c : cases) {
        const std::vector<BarEntry> bar =
            Bar({{c.start, {}}, {c.finish, {}}}, c.steps, c.method, c.space);
        EXPECT_EQ(bar, RunSteps(c.start, c.finish, c.steps, c.method, c.space))
            << std::hex << c.start << " to " << c.finish << std::dec << " in " << c.steps;
    }
}

// Each segment is a run of its own, ending where the next begins; stops land on entries rounded
// halves to even; the ends outside the stops take the end stops' colours.
TEST(BarGradient, SegmentsAreRunsBetweenTheirStopsEntries) {
    const TColor x = 0x00B55E6C, y = 0x00FFFFFF, z = 0x00000000, w = 0x0000C0F0;
    const MatchMethod m = mmCiede2000;
    const auto join = [](std::vector<BarEntry> head, std::size_t keep,
                         const std::vector<BarEntry>& tail) {
        head.resize(keep);
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    struct Case {
        std::vector<ColorStop> stops;
        std::int32_t entries;
        std::vector<BarEntry> expected;
    };
    const Case cases[] = {
        {{{x, 0}, {y, 50}, {z, 100}}, 11, join(RunSteps(x, y, 6, m), 5, RunSteps(y, z, 6, m))},
        // 50 % of 5 is 2.5: entry 2.
        {{{x, {}}, {y, {}}, {z, {}}}, 6, join(RunSteps(x, y, 3, m), 2, RunSteps(y, z, 4, m))},
        // A hard edge: y has no entry of its own.
        {{{x, 0}, {y, 50}, {z, 50}, {w, 100}},
         11,
         join(RunSteps(x, y, 6, m), 5, RunSteps(z, w, 6, m))},
        {{{x, 20}, {y, 60}},
         11,
         join(join({Matched(x, m), Matched(x, m)}, 2, RunSteps(x, y, 5, m)), 7,
              std::vector<BarEntry>(4, Matched(y, m)))},
        // The last segment a hard edge: its stop still shows on its entry.
        {{{x, 0}, {y, 100}, {z, 100}}, 5, join(RunSteps(x, y, 5, m), 4, {Matched(z, m)})},
        {{{x, {}}, {y, {}}}, 1, {Matched(y, m)}},
        // 8.6 and 91.4 spread y to 50 exactly: entry 4.5 of 10, so 4.
        {{{x, 8.6}, {y, {}}, {z, 91.4}},
         10,
         join(join(join({Matched(x, m)}, 1, RunSteps(x, y, 4, m)), 4, RunSteps(y, z, 5, m)), 9,
              {Matched(z, m)})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bar(c.stops, c.entries, m), c.expected)
            << c.stops.size() << " stops, " << c.entries << " entries";
}

TEST(BarGradient, EveryStopShowsOnItsEntry) {
    const std::vector<ColorStop> stops{
        {0x00B55E6C, {}}, {0x00F0F0A0, 12.5}, {0x00000000, {}}, {0x0030C030, 81}, {0x00FFFFFF, {}}};
    for (const std::int32_t entries : {17, 200, 401})
        for (const MatchMethod m : {mmKeepTrack, mmOklab, mmCiede2000}) {
            const std::vector<BarEntry> bar = Bar(stops, entries, m);
            const std::vector<double> positions = StopPositions(stops);
            for (std::size_t j = 0; j < stops.size(); ++j) {
                const auto e =
                    static_cast<std::size_t>(std::nearbyint(positions[j] / 100 * (entries - 1)));
                EXPECT_EQ(bar[e], Matched(stops[j].color, m))
                    << "stop " << j << " of " << entries << " entries, rule " << m;
            }
        }
}

} // namespace
