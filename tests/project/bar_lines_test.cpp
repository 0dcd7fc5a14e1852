#include "core/palette/named_palettes.h"
#include "project/bar_lines.h"
#include "project/stop_lines.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace velloran;

namespace {

const TPalette& Palette() {
    return FindNamedPalette("colodore")->colours;
}

BarLines Computed(const Project& project) {
    PreparedBarPalette prepared;
    return ComputeBar(project, Palette(), prepared).value();
}

Project Mirrored(std::vector<BarStop> stops, int lines) {
    Project project;
    project.bar.stops = BarStops::From(std::move(stops)).value();
    project.bar.lines = lines;
    project.bar.mirror = true;
    return project;
}

// A mirrored bar reads the same from both ends, line i as line N - 1 - i, the turn two lines
// where N is even, and begins and ends with its first stop (unless a later one shares its line,
// which then takes it, as in any bar).
TEST(BarLines, AMirroredBarReadsTheSameFromBothEnds) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> code(0, 127), stopCount(2, 5);
    std::uniform_real_distribution<double> place(0, 100);
    for (int lines = 2; lines <= 41; ++lines)
        for (int trial = 0; trial < 5; ++trial) {
            std::vector<BarStop> stops;
            const int count = stopCount(random);
            for (int i = 0; i < count; ++i)
                stops.push_back({CodeChoice(code(random)), i == 0 ? 0.0 : place(random)});
            std::sort(stops.begin(), stops.end(),
                      [](const BarStop& a, const BarStop& b) { return *a.position < *b.position; });
            const Project project = Mirrored(stops, lines);
            const BarLines bar = Computed(project);
            ASSERT_EQ(bar.targets.size(), std::size_t(lines));
            for (int i = 0; i < lines; ++i) {
                ASSERT_EQ(bar.targets[i], bar.targets[lines - 1 - i]) << lines << " lines, " << i;
                ASSERT_EQ(bar.codes.codes[i], bar.codes.codes[lines - 1 - i]) << lines << " lines";
            }
            if (StopLines(project.bar)[1] == 0 && lines > 2)
                continue;
            const TColor first = Palette()[*stops.front().color.code];
            EXPECT_EQ(bar.targets.front(), first) << lines << " lines";
            EXPECT_EQ(bar.targets.back(), first) << lines << " lines";
        }
}

TEST(BarLines, MirroredTwoStopBars) {
    const std::vector<BarStop> stops{{CodeChoice(0x06), 0.0}, {CodeChoice(0x71), 100.0}};
    struct Case {
        int lines;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {2, {0x06, 0x06}},
        {3, {0x06, 0x71, 0x06}},
        {4, {0x06, 0x71, 0x71, 0x06}},
        {6, {0x06, 0x51, 0x71, 0x71, 0x51, 0x06}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Computed(Mirrored(stops, c.lines)).codes.codes, c.codes) << c.lines << " lines";
}

// The stops span the first half, the middle line included; a stop on each of its lines lands
// there.
TEST(BarLines, TheStopsOfAMirroredBarSpanItsFirstHalf) {
    for (int lines = 2; lines <= 401; ++lines) {
        BarDesign bar = Mirrored({{CodeChoice(0), 0.0}, {CodeChoice(1), 100.0}}, lines).bar;
        const int last = (lines + 1) / 2 - 1;
        ASSERT_EQ(LastStopLine(bar), last) << lines;
        ASSERT_EQ(StopLines(bar), (std::vector<int>{0, last})) << lines;
        for (int line = 0; line <= last; ++line)
            ASSERT_EQ(StopLine(bar, PositionOnLine(bar, line).value()), line)
                << lines << " " << line;
        ASSERT_FALSE(PositionOnLine(bar, last + 1)) << lines;
    }
}

} // namespace
