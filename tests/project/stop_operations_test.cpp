#include "core/palette/named_palettes.h"
#include "project/bar_lines.h"
#include "project/stop_lines.h"
#include "project/stop_operations.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using namespace velloran;

namespace {

BarStops Stops(std::initializer_list<std::pair<int, double>> stops) {
    std::vector<BarStop> made;
    for (const auto& [code, position] : stops)
        made.push_back({CodeChoice(code), position});
    return BarStops::From(made).value();
}

} // namespace

TEST(StopOperations, InsertKeepsTheOrderAndJoinsAfterEqualPositions) {
    struct Case {
        double position;
        int index;
    };
    for (const Case c : {Case{0, 1}, Case{30, 1}, Case{50, 2}, Case{70, 2}, Case{100, 3}}) {
        BarStops stops = Stops({{0x06, 0}, {0x3A, 50}, {0x71, 100}});
        EXPECT_EQ(InsertStop(stops, {CodeChoice(0x55), c.position}), c.index) << c.position;
        EXPECT_EQ(stops[c.index].color, CodeChoice(0x55)) << c.position;
        for (std::size_t i = 1; i < stops.size(); ++i)
            EXPECT_LE(*stops[i - 1].position, *stops[i].position) << c.position;
    }
}

TEST(StopOperations, MoveTakesTheStopPastItsNeighbours) {
    BarStops stops = Stops({{0x06, 0}, {0x3A, 20}, {0x55, 60}, {0x71, 100}});
    EXPECT_EQ(MoveStop(stops, 1, 80), 2);
    EXPECT_EQ(stops, Stops({{0x06, 0}, {0x55, 60}, {0x3A, 80}, {0x71, 100}}));
    EXPECT_EQ(MoveStop(stops, 2, 0), 1);
    EXPECT_EQ(stops, Stops({{0x06, 0}, {0x3A, 0}, {0x55, 60}, {0x71, 100}}));
}

// A moved stop goes where an inserted one would: after the stops at its new position, whether it
// moves towards the start or the end, or stays.
TEST(StopOperations, MoveGoesWhereAnInsertGoes) {
    const double positions[] = {0, 10, 20, 20, 20, 50, 100};
    for (std::size_t index = 0; index < std::size(positions); ++index)
        for (const double to : {0.0, 5.0, 10.0, 20.0, 30.0, 50.0, 100.0}) {
            std::vector<BarStop> given;
            for (std::size_t i = 0; i < std::size(positions); ++i)
                given.push_back({CodeChoice(int(i)), positions[i]});
            BarStops moved = BarStops::From(given).value();
            BarStops inserted = moved;
            const BarStop stop{CodeChoice(int(index)), to};
            ASSERT_TRUE(inserted.Remove(index));
            const int expected = InsertStop(inserted, stop);
            ASSERT_EQ(MoveStop(moved, int(index), to), expected) << index << " to " << to;
            ASSERT_EQ(moved, inserted) << index << " to " << to;
        }
}

TEST(StopOperations, RemoveLeavesTwo) {
    BarStops stops = Stops({{0x06, 0}, {0x3A, 50}, {0x71, 100}});
    EXPECT_TRUE(RemoveStop(stops, 1));
    EXPECT_EQ(stops, Stops({{0x06, 0}, {0x71, 100}}));
    EXPECT_FALSE(RemoveStop(stops, 0));
    EXPECT_EQ(stops.size(), 2u);
}

namespace {

BarDesign Design(std::initializer_list<std::pair<int, double>> stops, int lines, bool mirror) {
    BarDesign bar;
    bar.stops = Stops(stops);
    bar.lines = lines;
    bar.mirror = mirror;
    return bar;
}

// The lines the stops span, as the bar shows them.
std::vector<TColor> Targets(const BarDesign& bar) {
    Project project;
    project.bar = bar;
    PreparedBarPalette prepared;
    std::vector<TColor> targets =
        ComputeBar(project, FindNamedPalette("colodore")->colours, prepared).value().targets;
    targets.resize(std::size_t(StopSpan(bar)));
    return targets;
}

// Channels within one: a line's colour is rounded from a mix taken from either end.
bool Near(TColor a, TColor b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1)
            return false;
    return true;
}

// Stop sets of two to five stops, on the first and last lines or inside, bars of even and odd
// lines, mirrored and not; no two stops on one line, where the later takes the line either way.
const struct {
    BarDesign bar;
} Bars[] = {
    {Design({{0x06, 0}, {0x71, 100}}, 48, false)},
    {Design({{0x06, 0}, {0x4E, 40}, {0x6D, 75}, {0x71, 100}}, 48, false)},
    {Design({{0x02, 13}, {0x45, 21.5}, {0x7D, 64}}, 17, false)},
    {Design({{0x06, 0}, {0x32, 30}, {0x55, 31}, {0x71, 90}, {0x11, 100}}, 200, false)},
    {Design({{0x06, 0}, {0x4E, 40}, {0x71, 100}}, 31, true)},
    {Design({{0x12, 10}, {0x66, 70}}, 40, true)},
};

} // namespace

TEST(StopOperations, ReverseShowsTheLinesInReverse) {
    for (const auto& c : Bars) {
        BarDesign reversed = c.bar;
        ReverseStops(reversed);
        std::vector<TColor> expected = Targets(c.bar);
        std::reverse(expected.begin(), expected.end());
        const std::vector<TColor> shown = Targets(reversed);
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t line = 0; line < shown.size(); ++line)
            EXPECT_TRUE(Near(shown[line], expected[line]))
                << c.bar.stops.size() << " stops, line " << line;
        EXPECT_EQ(reversed.stops.front().color, c.bar.stops.back().color);
        ReverseStops(reversed);
        EXPECT_EQ(StopLines(reversed), StopLines(c.bar)) << "reversed twice";
    }
}

TEST(StopOperations, DistributeSpacesTheStopsEvenlyInTheirOrder) {
    for (const auto& c : Bars) {
        BarDesign spaced = c.bar;
        DistributeStops(spaced);
        const std::vector<int> lines = StopLines(spaced);
        EXPECT_EQ(lines.front(), 0);
        EXPECT_EQ(lines.back(), LastStopLine(spaced));
        std::vector<int> gaps;
        for (std::size_t i = 1; i < lines.size(); ++i)
            gaps.push_back(lines[i] - lines[i - 1]);
        const auto [narrowest, widest] = std::minmax_element(gaps.begin(), gaps.end());
        EXPECT_LE(*widest - *narrowest, 1) << c.bar.stops.size() << " stops";
        for (std::size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(spaced.stops[i].color, c.bar.stops[i].color);
    }
}

TEST(StopOperations, DuplicateCopiesTheStopBesideIt) {
    BarDesign bar = Design({{0x06, 0}, {0x3A, 50}, {0x71, 100}}, 21, false);
    EXPECT_EQ(DuplicateStop(bar, 0), 1);
    EXPECT_EQ(bar.stops[1].color, CodeChoice(0x06));
    EXPECT_EQ(StopLines(bar), (std::vector<int>{0, 5, 10, 20}));
    // The last stop's copy goes halfway from the one before.
    EXPECT_EQ(DuplicateStop(bar, 3), 3);
    EXPECT_EQ(bar.stops[3].color, CodeChoice(0x71));
    EXPECT_EQ(StopLines(bar), (std::vector<int>{0, 5, 10, 15, 20}));
}
