#include "core/raster/color_stops.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <vector>

using namespace velloran;

namespace {

using Positions = std::vector<std::optional<double>>;

std::vector<ColorStop> Stops(const Positions& positions) {
    std::vector<ColorStop> stops;
    for (std::size_t i = 0; i < positions.size(); ++i)
        stops.push_back({static_cast<TColor>(i), positions[i]});
    return stops;
}

TEST(ColorStops, PositionsAreFixedUpAsCssStops) {
    const std::optional<double> open;
    struct Case {
        Positions given;
        std::vector<double> fixed;
    };
    const Case cases[] = {
        {{open}, {0}},
        {{open, open}, {0, 100}},
        {{open, open, open}, {0, 50, 100}},
        {{open, 30, open, open, 90, open}, {0, 30, 50, 70, 90, 100}},
        {{40, open}, {40, 100}},
        {{open, 10, open}, {0, 10, 100}},
        // Raised to the largest before, and then the open ones spread between raised neighbours.
        {{50, 20, open, 80}, {50, 50, 65, 80}},
        {{70, open, 30}, {70, 70, 70}},
        {{20, 62.5, open, open, open}, {20, 62.5, 75, 87.5, 100}},
        // Outside 0-100 counts as the nearer end, not a number as 0, before anything is spread.
        {{-20, open, 140}, {0, 50, 100}},
        {{std::numeric_limits<double>::quiet_NaN(), open, 80}, {0, 40, 80}},
        {{30, std::numeric_limits<double>::quiet_NaN(), open, 50}, {30, 30, 40, 50}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StopPositions(Stops(c.given)), c.fixed) << "case of " << c.given.size();
}

TEST(ColorStops, MirrorAppendsTheStopsReversedOnHalfPositions) {
    const std::optional<double> open;
    struct Case {
        Positions given;
        std::vector<TColor> colors;
        Positions mirrored;
    };
    const Case cases[] = {
        {{open, open}, {0, 1, 0}, {open, open, open}},
        {{0, 100}, {0, 1, 0}, {0, 50, 100}},
        {{20, open, 60}, {0, 1, 2, 1, 0}, {10, open, 30, open, 90}},
        {{std::numeric_limits<double>::quiet_NaN(), 100}, {0, 1, 0}, {0, 50, 100}},
    };
    for (const Case& c : cases) {
        const std::vector<ColorStop> mirrored = MirroredStops(Stops(c.given));
        std::vector<TColor> colors;
        Positions positions;
        for (const ColorStop& s : mirrored) {
            colors.push_back(s.color);
            positions.push_back(s.position);
        }
        EXPECT_EQ(colors, c.colors);
        EXPECT_EQ(positions, c.mirrored);
    }
    EXPECT_EQ(StopPositions(MirroredStops(Stops({20, open, 60}))),
              (std::vector<double>{10, 20, 30, 60, 90}));
}

// Positions are the decimals written, so that a stop on an exact half of an entry takes the even
// one by the rule, not by a rounding error: 8.6 and 91.4 spread 50, which is entry 4.5 of 10.
TEST(ColorStops, HalfEntriesLandOnTheEvenOneAsWritten) {
    const std::optional<double> open;
    struct Case {
        Positions given;
        bool mirror;
        std::int32_t entries;
        std::vector<double> fixed;
        std::vector<std::int32_t> at;
    };
    const Case cases[] = {
        {{8.6, open, 91.4}, false, 10, {8.6, 50, 91.4}, {1, 4, 8}},
        {{8.6, 50, 91.4}, false, 10, {8.6, 50, 91.4}, {1, 4, 8}},
        {{open, 17.2, open}, true, 10, {0, 8.6, 50, 91.4, 100}, {0, 1, 4, 8, 9}},
        // Sixths: 4.5, 13.5 and 22.5 of 28 entries; each position the double nearest its sixth.
        {{open, open, open, open, open, open, open},
         false,
         28,
         {0, 100.0 / 6, 200.0 / 6, 50, 400.0 / 6, 500.0 / 6, 100},
         {0, 4, 9, 14, 18, 22, 27}},
        {{1.1, open, open, 2.2}, false, 2, {1.1, 22.0 / 15, 11.0 / 6, 2.2}, {0, 0, 0, 0}},
        {{open, 12.5, open}, false, 5, {0, 12.5, 100}, {0, 0, 4}},
        {{open, 37.5, open}, false, 5, {0, 37.5, 100}, {0, 2, 4}},
    };
    for (const Case& c : cases) {
        const std::vector<ColorStop> given = Stops(c.given);
        const std::vector<ColorStop> stops = c.mirror ? MirroredStops(given) : given;
        EXPECT_EQ(StopPositions(stops), c.fixed) << "case of " << c.given.size();
        EXPECT_EQ(StopEntries(stops, c.entries), c.at) << "case of " << c.given.size();
    }
}

// A line's position is short, as the studio shows it, yet lands on that line of its bar.
TEST(ColorStops, PositionOnEntryIsTheShortestThatLandsThere) {
    struct Case {
        std::int32_t entry, entries;
        double position;
    };
    const Case cases[] = {
        {26, 40, 67},
        {29, 40, 74},
        {0, 40, 0},
        {39, 40, 100},
        {4, 9, 50},
        {1, 10, 11},
        {0, 1, 0},
        {1, 2, 100},
        {107, 401, 26.7},
        // 0.25 and 0.75 lie halfway between two tenths: the one that lands, the lower where both
        // do.
        {1, 401, 0.2},
        {3, 401, 0.7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PositionOnEntry(c.entry, c.entries), c.position)
            << "entry " << c.entry << " of " << c.entries;
    for (std::int32_t entries = 1; entries <= 401; ++entries)
        for (std::int32_t entry = 0; entry < entries; ++entry) {
            const ColorStop stop{0, PositionOnEntry(entry, entries)};
            ASSERT_EQ(StopEntries({&stop, 1}, entries), std::vector<std::int32_t>{entry})
                << "entry " << entry << " of " << entries << " at " << *stop.position;
        }
}

} // namespace
