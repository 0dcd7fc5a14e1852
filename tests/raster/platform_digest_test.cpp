// Results pinned to the values this machine (x86-64) gives: the cross builds run these on ARM64
// and Windows, where a fused multiply-add or another rounding would change a match.

#include "core/gradient/fade_table.h"
#include "core/raster/bar_gradient.h"
#include "core/raster/bar_modes.h"
#include "test_support.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

using namespace velloran;
using velloran::testing::ShippedPalette;

namespace {

// FNV-1a over the codes, each as one byte (no code: 0xFF).
class Digest {
public:
    void Add(int code) { value_ = (value_ ^ static_cast<std::uint8_t>(code)) * 0x100000001B3u; }
    void Add(const std::vector<int>& codes) {
        for (const int c : codes)
            Add(c);
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xCBF29CE484222325u;
};

TEST(PlatformDigest, FadeTableUnderEveryRule) {
    FadeInputs in;
    in.palette = ShippedPalette();
    in.steps = 16;
    for (int code = 0; code < PaletteSize; ++code)
        in.codes.push_back(code);
    const std::uint64_t expected[] = {
        16298711963727023555u, 11527170334063178746u, 5841220603696283104u, 6839027909063209211u,
        4157653875562833232u,  880171269740544668u,   13181075061397252206u};
    for (int rule = mmLuminanceOnly; rule <= mmHyab; ++rule) {
        in.method = static_cast<MatchMethod>(rule);
        Digest digest;
        for (const TColor target : {0x00000000u, 0x00FFFFFFu}) {
            in.target = target;
            for (const std::vector<GradientStep>& fade : FadeTable(in)) {
                std::vector<int> row;
                for (const GradientStep& step : fade)
                    row.push_back(step.match);
                digest.Add(row);
            }
        }
        EXPECT_EQ(digest.value(), expected[rule]) << "rule " << rule;
    }
}

TEST(PlatformDigest, PalAndInterlaceBarsUnderEveryModeRule) {
    const std::vector<BarInputs> bars{
        {{{0x00B55E6C, {}}, {0x00FFFFFF, {}}, {0x00B55E6C, {}}}, 48},
        {{{0x00000000, {}}, {0x000080FF, 30}, {0x0000FFFF, {}}}, 64},
    };
    const MatchMethod rules[] = {mmKeepTrack, mmRedmean, mmOklab, mmCiede2000, mmHyab};
    const std::uint64_t expected[] = {7151175901234785309u, 9440853462539552570u,
                                      14789549651928769684u, 17943994916738862072u,
                                      17413866078030900479u};
    for (std::size_t r = 0; r < std::size(rules); ++r) {
        Digest digest;
        for (BarInputs bar : bars) {
            bar.method = rules[r];
            bar.palette = ShippedPalette();
            std::vector<TColor> targets;
            for (const BarEntry& e : BarGradient(bar))
                targets.push_back(e.target);
            const BarPalette prepared(bar.palette, rules[r]);
            const BarCodes pal =
                ChooseBarCodes(targets, {}, prepared, {BarMode::Pal, rules[r], 0x00404040, 32})
                    .value();
            const BarCodes interlace =
                ChooseBarCodes(targets, {}, prepared, {BarMode::Interlace, rules[r], {}, 32})
                    .value();
            digest.Add(pal.codes);
            digest.Add(interlace.codes);
            digest.Add(interlace.codesB);
        }
        EXPECT_EQ(digest.value(), expected[r]) << "rule " << rules[r];
    }
}

} // namespace
