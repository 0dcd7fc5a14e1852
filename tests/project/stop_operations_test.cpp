#include "project/stop_operations.h"

#include <gtest/gtest.h>
#include <string>

using namespace velloran;

namespace {

std::vector<BarStop> Stops(std::initializer_list<std::pair<int, double>> stops) {
    std::vector<BarStop> made;
    for (const auto& [code, position] : stops)
        made.push_back({CodeChoice(code), position});
    return made;
}

} // namespace

TEST(StopOperations, InsertKeepsTheOrderAndJoinsAfterEqualPositions) {
    struct Case {
        double position;
        int index;
    };
    for (const Case c : {Case{0, 1}, Case{30, 1}, Case{50, 2}, Case{70, 2}, Case{100, 3}}) {
        std::vector<BarStop> stops = Stops({{0x06, 0}, {0x3A, 50}, {0x71, 100}});
        // Full, as a project read or copied is, so that the insertion moves the stops.
        stops.shrink_to_fit();
        EXPECT_EQ(InsertStop(stops, {CodeChoice(0x55), c.position}), c.index) << c.position;
        EXPECT_EQ(stops[c.index].color, CodeChoice(0x55)) << c.position;
        for (std::size_t i = 1; i < stops.size(); ++i)
            EXPECT_LE(*stops[i - 1].position, *stops[i].position) << c.position;
    }
}

TEST(StopOperations, MoveTakesTheStopPastItsNeighbours) {
    std::vector<BarStop> stops = Stops({{0x06, 0}, {0x3A, 20}, {0x55, 60}, {0x71, 100}});
    EXPECT_EQ(MoveStop(stops, 1, 80), 2);
    EXPECT_EQ(stops, Stops({{0x06, 0}, {0x55, 60}, {0x3A, 80}, {0x71, 100}}));
    EXPECT_EQ(MoveStop(stops, 2, 0), 1);
    EXPECT_EQ(stops, Stops({{0x06, 0}, {0x3A, 0}, {0x55, 60}, {0x71, 100}}));
}

TEST(StopOperations, RemoveLeavesTwo) {
    std::vector<BarStop> stops = Stops({{0x06, 0}, {0x3A, 50}, {0x71, 100}});
    EXPECT_TRUE(RemoveStop(stops, 1));
    EXPECT_EQ(stops, Stops({{0x06, 0}, {0x71, 100}}));
    EXPECT_FALSE(RemoveStop(stops, 0));
    EXPECT_EQ(stops.size(), 2u);
}
