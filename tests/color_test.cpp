#include "core/colour/color.h"
#include "core/palette/code_text.h"

#include <cstdint>
#include <gtest/gtest.h>

using namespace velloran;

namespace {

constexpr TColor Compose(std::uint32_t flags, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return flags << 24 | b << 16 | g << 8 | r;
}

} // namespace

// Every value of each channel, with the other channels and the flags byte busy,
// so a mask or shift that leaks a neighbouring byte shows.
TEST(ChannelHelpers, ExtractEachChannelIgnoringTheOthersAndTheFlagsByte) {
    for (std::uint32_t flags : {0x00u, 0x01u, 0x80u, 0xFFu}) {
        for (std::uint32_t v = 0; v <= 255; ++v) {
            const std::uint32_t other = 255 - v, third = v ^ 0xA5;
            const TColor c = Compose(flags, v, other, third);
            ASSERT_EQ(GetR(c), std::int32_t(v)) << std::hex << c;
            ASSERT_EQ(GetG(c), std::int32_t(other)) << std::hex << c;
            ASSERT_EQ(GetB(c), std::int32_t(third)) << std::hex << c;
            const TColor d = Compose(flags, third, v, other);
            ASSERT_EQ(GetG(d), std::int32_t(v)) << std::hex << d;
            const TColor e = Compose(flags, other, third, v);
            ASSERT_EQ(GetB(e), std::int32_t(v)) << std::hex << e;
        }
    }
}

TEST(ChannelHelpers, StartingColours) {
    EXPECT_EQ(GetG(0x00FFFF80), 255);
    EXPECT_EQ(GetR(0x00FFFF80), 128);
    EXPECT_EQ(GetB(0x00FFFF80), 255);
    EXPECT_EQ(GetB(0x00404040), 64);
}

TEST(CodeText, UpperCaseHexAtLeastTwoDigits) {
    struct Case {
        int index;
        const char* expected;
    };
    const Case cases[] = {
        {0, "00"}, {10, "0A"}, {0x10, "10"}, {0x3A, "3A"}, {127, "7F"}, {255, "FF"}, {256, "100"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CodeText(c.index), c.expected) << "index " << c.index;
}
