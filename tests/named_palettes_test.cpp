#include "core/palette/named_palettes.h"
#include "core/palette/palette_formats.h"
#include "core/palette/palette_measures.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <string>

using namespace velloran;
using velloran::testing::ShippedPalette;

namespace {

struct PublishedCase {
    const char* name;
    const char* file; // under tests/data/vice, as published
    int distinct;
};

const PublishedCase kPublished[] = {
    {"yape-pal", "yape-pal.vpl", 121},
    {"yape-ntsc", "yape-ntsc.vpl", 121},
    {"vice", "vice.vpl", 16},
    {"colodore", "colodore_ted.vpl", 111},
};

TEST(NamedPalettes, EqualTheirPublishedFiles) {
    for (const PublishedCase& c : kPublished) {
        const NamedPalette* named = FindNamedPalette(c.name);
        ASSERT_NE(named, nullptr) << c.name;
        EXPECT_EQ(named->colours, ReadPalette(std::string(VELLORAN_TEST_DATA "/vice/") + c.file))
            << c.name;
        EXPECT_EQ(DistinctColours(named->colours), c.distinct) << c.name;
    }
}

// The default is the shipped file, whose seven whites at luminance 7 leave 111 colours.
TEST(NamedPalettes, DefaultIsTheShippedPalette) {
    const NamedPalette& first = NamedPalettes().front();
    EXPECT_EQ(first.name, "colodore");
    EXPECT_EQ(first.colours, ShippedPalette());
    EXPECT_EQ(DistinctColours(first.colours), 111);
}

TEST(NamedPalettes, OnlyExactNamesAreFound) {
    EXPECT_EQ(FindNamedPalette("yape"), nullptr);
    EXPECT_EQ(FindNamedPalette("VICE"), nullptr);
    EXPECT_EQ(FindNamedPalette(""), nullptr);
}

} // namespace
