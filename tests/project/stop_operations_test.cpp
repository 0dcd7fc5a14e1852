#include "project/stop_operations.h"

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
