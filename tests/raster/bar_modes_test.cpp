#include "core/colour/color_difference.h"
#include "core/matching/palette_matching.h"
#include "core/palette/named_palettes.h"
#include "core/raster/bar_modes.h"
#include "core/raster/pal_choice.h"
#include "test_support.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <thread>
#include <utility>
#include <vector>

using namespace velloran;
using velloran::testing::Rgb;
using velloran::testing::ShippedPalette;
using velloran::testing::ThrowsError;

namespace {

constexpr MatchMethod ModeRules[] = {mmKeepTrack, mmRedmean, mmOklab, mmCiede2000, mmHyab};

std::vector<TColor> ColorsOf(const std::vector<int>& codes, const TPalette& palette) {
    std::vector<TColor> colors;
    for (const int c : codes)
        colors.push_back(palette[static_cast<std::size_t>(c)]);
    return colors;
}

// Codes 0..k-1 hold k colours, one of them twice; the rest repeat code 0, so that no sequence
// using them comes first.
TPalette SmallPalette(std::mt19937& random, int k) {
    TPalette palette;
    for (int j = 0; j < k; ++j)
        palette[j] = random() & 0xFFFFFF;
    palette[k - 1] = palette[1];
    for (int j = k; j < PaletteSize; ++j)
        palette[j] = palette[0];
    return palette;
}

// Whether a cost ties with the least: sums equal in real numbers differ by their rounding.
bool Ties(double cost, double least) {
    return cost <= least + PalTieTolerance * (1 + least);
}

// The next sequence of codes 0..k-1, the last line counting fastest; false after the last.
bool NextCodes(std::vector<int>& codes, int k) {
    for (std::size_t i = codes.size(); i-- > 0;) {
        if (++codes[i] < k)
            return true;
        codes[i] = 0;
    }
    return false;
}

// Each line's distance by the previous line's code and its own, over codes 0..k-1 (line 0: by
// its own, after above when there is one).
using LineDistances = std::vector<std::vector<std::vector<double>>>;
LineDistances DistancesOf(const std::vector<TColor>& targets, const TPalette& palette, int k,
                          MatchMethod rule, std::optional<TColor> above) {
    const std::size_t n = targets.size();
    LineDistances d(n, std::vector(k, std::vector<double>(k)));
    for (std::size_t i = 0; i < n; ++i)
        for (int p = 0; p < k; ++p)
            for (int c = 0; c < k; ++c) {
                const TColor previous = i > 0 ? palette[p] : above.value_or(palette[c]);
                d[i][p][c] = RuleDistance(rule, SeenPalLine(palette[c], previous), targets[i]);
            }
    return d;
}

// From line 0 each line takes the lowest code whose cost, with the least of the lines after it,
// ties with the least from that line on (least[i][p]: after code p on line i - 1).
std::vector<int> FirstOfTheLeast(const LineDistances& d,
                                 const std::vector<std::vector<double>>& least) {
    std::vector<int> chosen;
    int previous = 0;
    const auto k = static_cast<int>(least[0].size());
    for (std::size_t i = 0; i < d.size(); ++i) {
        int c = 0;
        while (c < k && !Ties(d[i][previous][c] + least[i + 1][c], least[i][previous]))
            ++c;
        chosen.push_back(c);
        previous = c;
    }
    return chosen;
}

// Pal's choice over codes 0..k-1, by brute force: the least cost of lines i.. after each code,
// over every sequence of those lines.
std::vector<int> SearchPal(const std::vector<TColor>& targets, const TPalette& palette, int k,
                           MatchMethod rule, std::optional<TColor> above) {
    const LineDistances d = DistancesOf(targets, palette, k, rule, above);
    const std::size_t n = targets.size();
    std::vector<std::vector<double>> least(n + 1, std::vector<double>(k, 0.0));
    for (std::size_t i = 0; i < n; ++i)
        // Line 0 has no previous line: one p serves.
        for (int p = 0; p < (i > 0 ? k : 1); ++p) {
            std::vector<int> codes(n - i, 0);
            double best = INFINITY;
            do {
                double sum = d[i][p][codes[0]];
                for (std::size_t j = 1; j < codes.size(); ++j)
                    sum += d[i + j][codes[j - 1]][codes[j]];
                best = std::min(best, sum);
            } while (NextCodes(codes, k));
            least[i][p] = best;
        }
    return FirstOfTheLeast(d, least);
}

// The same over the whole palette, line by line from the last, every code tried after every
// code: too slow for a designer, plain enough to trust.
std::vector<int> ProgramPal(const std::vector<TColor>& targets, const TPalette& palette,
                            MatchMethod rule, std::optional<TColor> above) {
    const LineDistances d = DistancesOf(targets, palette, PaletteSize, rule, above);
    const std::size_t n = targets.size();
    std::vector<std::vector<double>> least(n + 1, std::vector<double>(PaletteSize, 0.0));
    for (std::size_t i = n; i-- > 0;)
        for (int p = 0; p < PaletteSize; ++p) {
            double best = INFINITY;
            for (int c = 0; c < PaletteSize; ++c)
                best = std::min(best, d[i][p][c] + least[i + 1][c]);
            least[i][p] = best;
        }
    return FirstOfTheLeast(d, least);
}

TEST(BarModes, PalIsTheFirstOfTheCheapestSequences) {
    std::mt19937 random(14);
    for (const MatchMethod rule : ModeRules)
        for (int round = 0; round < 6; ++round) {
            const int k = 4 + round % 3;
            const TPalette palette = SmallPalette(random, k);
            std::vector<TColor> targets(static_cast<std::size_t>(2 + round));
            for (TColor& t : targets)
                t = random() & 0xFFFFFF;
            // Ties: the same target throughout, every colour alike.
            if (round == 1)
                targets.assign(targets.size(), palette[1]);
            const std::optional<TColor> above =
                round % 2 == 0 ? std::optional(palette[2]) : std::nullopt;
            const BarCodes chosen = ChooseBarCodes(targets, {}, BarPalette(palette, rule),
                                                   {BarMode::Pal, rule, above, 32})
                                        .value();
            EXPECT_EQ(chosen.codes, SearchPal(targets, palette, k, rule, above))
                << "rule " << rule << ", round " << round;
        }
}

// The whole palette, where the search leaves out most colours by its lower bounds of the
// distance: each must be a bound, or a colour that ties or wins is missed. Gradients through
// blues and greys (where dE00 turns its hue and lightness weights most), a flat bar and a bar of
// alternating colours, on every named palette.
TEST(BarModes, PalOverTheWholePaletteIsTheLeastCost) {
    const std::vector<std::vector<TColor>> bars{
        {Rgb(0, 0, 40), Rgb(20, 30, 120), Rgb(60, 80, 200), Rgb(120, 140, 230),
         Rgb(200, 210, 250), Rgb(250, 250, 250), Rgb(150, 150, 150), Rgb(70, 70, 70)},
        {Rgb(255, 90, 0), Rgb(200, 200, 30), Rgb(20, 160, 60), Rgb(0, 90, 110), Rgb(90, 0, 90),
         Rgb(255, 0, 120), Rgb(255, 180, 200), Rgb(255, 255, 190)},
        std::vector<TColor>(6, Rgb(128, 100, 60)),
        {Rgb(0, 0, 255), Rgb(255, 255, 0), Rgb(0, 0, 255), Rgb(255, 255, 0), Rgb(0, 0, 255)},
    };
    for (const NamedPalette& named : NamedPalettes())
        for (const MatchMethod rule : ModeRules) {
            const BarPalette prepared(named.colours, rule);
            for (std::size_t b = 0; b < bars.size(); ++b) {
                const std::optional<TColor> above =
                    b % 2 == 0 ? std::optional(named.colours[0x46]) : std::nullopt;
                EXPECT_EQ(ChoosePal(bars[b], prepared, above, {}, 1).value(),
                          ProgramPal(bars[b], named.colours, rule, above))
                    << named.name << ", rule " << rule << ", bar " << b;
            }
        }
}

// Each line's colours are shared among threads (as many as asked, up to one a core), in chunks
// whichever thread is free takes: the codes must not depend on how many there are. Gradients and flat bars (ties), with and without
// a colour above, on every named palette and on small ones that hold a colour twice.
TEST(BarModes, PalCodesDoNotDependOnTheThreads) {
    std::mt19937 random(21);
    std::vector<TPalette> palettes{SmallPalette(random, 3), SmallPalette(random, 5)};
    for (const NamedPalette& named : NamedPalettes())
        palettes.push_back(named.colours);
    for (const TPalette& palette : palettes)
        for (const MatchMethod rule : ModeRules) {
            const BarPalette prepared(palette, rule);
            for (int round = 0; round < 4; ++round) {
                std::vector<TColor> targets(static_cast<std::size_t>(1 + 37 * round));
                const TColor from = random() & 0xFFFFFF, to = random() & 0xFFFFFF;
                for (std::size_t i = 0; i < targets.size(); ++i)
                    targets[i] = round == 2 ? from : (i % 2 == 0 ? from : to) ^ (i & 0x0F0F0F);
                const std::optional<TColor> above =
                    round % 2 == 0 ? std::optional(palette[3]) : std::nullopt;
                const std::vector<int> alone = ChoosePal(targets, prepared, above, {}, 1).value();
                for (const unsigned threads : {2u, 3u, 8u})
                    EXPECT_EQ(ChoosePal(targets, prepared, above, {}, threads).value(), alone)
                        << "rule " << rule << ", round " << round << ", threads " << threads;
            }
        }
}

#if defined(__cpp_lib_jthread)
// Two choices at once: one shares the helper threads, the other finds them taken and works alone;
// each gives its own bar's codes.
TEST(BarModes, PalChoicesAtOnceGiveTheirOwnCodes) {
    const BarPalette prepared(ShippedPalette(), mmCiede2000);
    std::vector<TColor> one, other;
    for (int i = 0; i < 120; ++i) {
        one.push_back(Rgb(i * 2, 40, 255 - i * 2));
        other.push_back(Rgb(200, i * 2, 30 + i));
    }
    const std::vector<int> oneAlone = ChoosePal(one, prepared, {}, {}, 1).value();
    const std::vector<int> otherAlone = ChoosePal(other, prepared, {}, {}, 1).value();
    for (int round = 0; round < 8; ++round) {
        std::optional<std::vector<int>> otherCodes;
        std::jthread beside([&] { otherCodes = ChoosePal(other, prepared, {}, {}); });
        EXPECT_EQ(ChoosePal(one, prepared, {}, {}).value(), oneAlone) << round;
        beside.join();
        EXPECT_EQ(otherCodes.value(), otherAlone) << round;
    }
}
#endif

// A flat bar's sequences that show the same pairs in another order cost the same in real numbers;
// their sums, added in another order, need not in floating point. Palettes of two to four
// colours, where such sequences are often the cheapest.
TEST(BarModes, PalFlatBarsTieToTheLowestCodes) {
    std::mt19937 random(3);
    for (const MatchMethod rule : ModeRules)
        for (int round = 0; round < 240; ++round) {
            const std::size_t lines = 4 + round % 4;
            const int k = 3 + round % 3;
            const TPalette palette = SmallPalette(random, k);
            const std::vector<TColor> targets(lines, random() & 0xFFFFFF);
            const BarCodes chosen =
                ChooseBarCodes(targets, {}, BarPalette(palette, rule), {BarMode::Pal, rule, {}, 32})
                    .value();
            EXPECT_EQ(chosen.codes, SearchPal(targets, palette, k, rule, {}))
                << "rule " << rule << ", round " << round;
        }
    // Sums of the same four distances in two orders, unequal in their last bit.
    TPalette two;
    two.fill(Rgb(0xC0, 0x60, 0xE0));
    two[1] = Rgb(0xFF, 0x20, 0x40);
    const std::vector<TColor> flat(4, Rgb(0x80, 0xC0, 0x40));
    EXPECT_EQ(
        ChooseBarCodes(flat, {}, BarPalette(two, mmRedmean), {BarMode::Pal, mmRedmean, {}, 32})
            .value()
            .codes,
        SearchPal(flat, two, 2, mmRedmean, {}));
}

// On a flat bar of four lines, A B A A and A A B A show the same pairs: whichever is the lower
// code by code from line 0 wins, on every named palette under every rule. Flat targets are
// tried until some come out so.
TEST(BarModes, PalAlternationOnFlatBarsGoesToTheLowerSequence) {
    for (const NamedPalette& named : NamedPalettes())
        for (const MatchMethod rule : ModeRules) {
            const BarPalette prepared(named.colours, rule);
            std::mt19937 random(5);
            // Two that came out the other way round on the shipped palette (keep-track, redmean).
            const TColor known[] = {Rgb(0x45, 0xF7, 0x9E), Rgb(0xFB, 0x0F, 0xBC)};
            int found = 0;
            for (int tried = 0; found < 2 && tried < 600; ++tried) {
                const TColor target = tried < 2 ? known[tried] : random() & 0xFFFFFF;
                const std::vector<int> codes =
                    ChooseBarCodes(std::vector<TColor>(4, target), {}, prepared,
                                   {BarMode::Pal, rule, {}, 32})
                        .value()
                        .codes;
                const int a = codes[0], b = codes[1] != a ? codes[1] : codes[2];
                const std::vector<int> abaa{a, b, a, a}, aaba{a, a, b, a};
                if (a == b || (codes != abaa && codes != aaba))
                    continue;
                ++found;
                EXPECT_EQ(codes, b < a ? abaa : aaba)
                    << named.name << ", rule " << rule << ", target " << std::hex << target;
            }
            EXPECT_GT(found, 0) << named.name << ", rule " << rule;
        }
}

// Four colours as far from grey in four directions: single colours, and pairs mixing to nearly
// grey, tie exactly.
TEST(BarModes, TiesGoToTheLowestCodes) {
    TPalette palette{};
    palette[1] = Rgb(138, 128, 128);
    palette[2] = Rgb(128, 138, 128);
    palette[3] = Rgb(128, 118, 128);
    palette[4] = Rgb(118, 128, 128);
    const TColor grey = Rgb(128, 128, 128);
    const auto choose = [&](BarMode mode, std::size_t lines) {
        return ChooseBarCodes(std::vector<TColor>(lines, grey), {},
                              BarPalette(palette, mmKeepTrack), {mode, mmKeepTrack, {}, 255})
            .value();
    };
    EXPECT_EQ(choose(BarMode::Pal, 1).codes, std::vector<int>{1});
    // 1 then 4 and 4 then 1 both cancel the chroma of their second line.
    EXPECT_EQ(choose(BarMode::Pal, 2).codes, (std::vector<int>{1, 4}));
    // (1, 4) and (2, 3) mix as far from grey: the lowest A wins over the lowest B.
    const BarCodes interlace = choose(BarMode::Interlace, 1);
    EXPECT_EQ(interlace.codes, std::vector<int>{1});
    EXPECT_EQ(interlace.codesB, std::vector<int>{4});
}

TEST(BarModes, PalOnOnePaletteColourWritesCodeZero) {
    const TPalette black{};
    const std::vector<TColor> targets{Rgb(255, 255, 255), Rgb(10, 200, 30), 0};
    EXPECT_EQ(ChooseBarCodes(targets, {}, BarPalette(black, mmCiede2000),
                             {BarMode::Pal, mmCiede2000, {}, 32})
                  .value()
                  .codes,
              (std::vector<int>{0, 0, 0}));
}

// The luma gap in thousandths, exact in integers: 0x45 and 0x5C lie exactly 32 apart, which in
// floating point comes out a hair above 32.
bool WithinFlicker(TColor a, TColor b, int flicker) {
    const int gap =
        299 * (GetR(a) - GetR(b)) + 587 * (GetG(a) - GetG(b)) + 114 * (GetB(a) - GetB(b));
    return std::abs(gap) <= 1000 * flicker;
}

TEST(BarModes, InterlaceIsTheFirstClosestPairWithinTheFlicker) {
    const TPalette& palette = ShippedPalette();
    // #57B16B: 0x45 and 0x5C mix to it exactly.
    const std::vector<TColor> targets{Rgb(108, 94, 181),    Rgb(0, 0, 0),    Rgb(255, 255, 255),
                                      Rgb(200, 40, 90),     Rgb(90, 90, 90), Rgb(30, 160, 120),
                                      Rgb(0x57, 0xB1, 0x6B)};
    for (const MatchMethod rule : ModeRules)
        for (const int flicker : {0, 32, 255}) {
            const BarCodes chosen = ChooseBarCodes(targets, {}, BarPalette(palette, rule),
                                                   {BarMode::Interlace, rule, {}, flicker})
                                        .value();
            for (std::size_t i = 0; i < targets.size(); ++i) {
                int bestA = -1, bestB = -1;
                double best = INFINITY;
                for (int a = 0; a < PaletteSize; ++a)
                    for (int b = a; b < PaletteSize; ++b) {
                        if (!WithinFlicker(palette[a], palette[b], flicker))
                            continue;
                        const double d = RuleDistance(
                            rule, LinearMean(std::array{palette[a], palette[b]}), targets[i]);
                        if (d < best) {
                            best = d;
                            bestA = a;
                            bestB = b;
                        }
                    }
                EXPECT_EQ(chosen.codes[i], bestA) << "rule " << rule << " flicker " << flicker;
                EXPECT_EQ(chosen.codesB[i], bestB) << "rule " << rule << " flicker " << flicker;
            }
        }
}

TEST(BarModes, DitherUnderBlurComesNoFartherThanNearest) {
    const TPalette& palette = ShippedPalette();
    std::vector<TColor> targets;
    for (int i = 0; i < 40; ++i)
        targets.push_back(Rgb(0x6C + i, 0x5E + 4 * i, 0xB5 + i));
    for (const MatchMethod rule : ModeRules) {
        std::vector<int> nearest;
        for (const TColor t : targets)
            nearest.push_back(FindNearest(t, palette, rule));
        const BarCodes dither = ChooseBarCodes(targets, nearest, BarPalette(palette, rule),
                                               {BarMode::Dither, rule, {}, 32})
                                    .value();
        const std::vector<TColor> goal = SeenBlur(targets);
        EXPECT_LT(BarCost(rule, SeenBlur(ColorsOf(dither.codes, palette)), goal),
                  BarCost(rule, SeenBlur(ColorsOf(nearest, palette)), goal))
            << "rule " << rule;
    }
}

// A bar found by searching for one that needs many passes: 48 until no line changes. The
// search stops after DitherPasses, where a line's change still brings the bar closer.
TEST(BarModes, DitherStopsAfterItsPassLimit) {
    const TColor targets[] = {
        0xD85BC0, 0xF122E5, 0x8D3DA6, 0xE4843C, 0x58EC3A, 0x9A12E5, 0x9447A7, 0x502FAB, 0x12DA52,
        0x3341D7, 0x188DE6, 0x7037E6, 0xCAD63D, 0x903214, 0x13AFC7, 0xA319ED, 0x9D5CA8, 0x0B07A8,
        0x4A3EF1, 0x0B9831, 0x732568, 0x81EDE6, 0xD0A9F5, 0x0C34C6, 0x9D5CA8, 0xB2627B, 0x7EDF01,
        0x9D5CA8, 0x9C94D8, 0x618A0F, 0x520F36, 0xA319ED, 0xA319ED, 0xA319ED, 0xEEFB68, 0x618A0F,
        0x85EA53, 0xEF1203, 0x356CA2, 0xB9F891, 0x0984AC, 0x42B6EE, 0xA85B56, 0xF1C19D, 0x1423DA,
        0x1A5D91, 0x6A470A, 0xDCC1E4, 0x0232B3, 0xA643A0, 0x7FCAE5, 0x618A0F, 0x367C9D, 0x9D5CA8,
        0x6261ED, 0xA8D3E4, 0xD72AAF, 0x9AEB89, 0xEE7A1C, 0xB646EB, 0x469900, 0x4891E0, 0x9D5CA8,
        0x944B4D, 0x6E7AF7, 0x863A7D, 0x88557E, 0xA319ED, 0x0834FC, 0xB040A6, 0x9D5CA8, 0xE6E156,
        0x8993FE, 0x0E81E8, 0xB7B9FB, 0x4CFF7A, 0x7D98DF, 0xA319ED, 0x5522A9, 0xA319ED, 0x9D5CA8,
        0x0DE3E0, 0x4E0D22, 0xB67492, 0x33686D, 0xA319ED, 0x9D5CA8, 0x3BF4EF, 0x316443, 0x9D5CA8,
        0xF0CABA, 0x5DD8FD, 0x9D5CA8, 0x46B4FD, 0xD27A51, 0x3842BC, 0x43CF53, 0x4554E7, 0xC0E4B1,
        0x4915AF};
    TPalette palette;
    for (int j = 0; j < PaletteSize; ++j)
        palette[j] = std::array<TColor, 3>{0x9D5CA8, 0x618A0F, 0xA319ED}[j % 3];
    std::vector<int> codes = ChooseBarCodes(targets, {}, BarPalette(palette, mmKeepTrack),
                                            {BarMode::Dither, mmKeepTrack, {}, 32})
                                 .value()
                                 .codes;
    const std::vector<TColor> goal = SeenBlur(targets);
    const auto cost = [&] {
        return BarCost(mmKeepTrack, SeenBlur(ColorsOf(codes, palette)), goal);
    };
    const double reached = cost();
    bool closer = false;
    for (int& code : codes)
        for (const int other : {0, 1, 2}) {
            const int kept = std::exchange(code, other);
            closer = closer || cost() < reached - 1e-9;
            code = kept;
        }
    EXPECT_TRUE(closer);
}

TEST(BarModes, MoreLinesThanTheLimitAreRefused) {
    const BarPalette prepared(ShippedPalette(), mmOklab);
    const std::vector<TColor> flat(MaxBarLines + 1, Rgb(0x57, 0xB1, 0x6B));
    const std::vector<int> nearest(flat.size(), 0x45);
    for (const BarMode mode : {BarMode::Nearest, BarMode::Pal, BarMode::Interlace, BarMode::Dither})
        EXPECT_TRUE(ThrowsError(
            [&] {
                ChooseBarCodes(flat, nearest, prepared, {mode, mmOklab, {}, 32}).value();
            },
            ErrorCode::InvalidOp, "A bar of 4097 lines is more than the 4096 the modes can take"))
            << static_cast<int>(mode);
    EXPECT_EQ(ChooseBarCodes(std::span(flat).first(MaxBarLines), {}, prepared,
                             {BarMode::Pal, mmOklab, {}, 32})
                  .value()
                  .codes.size(),
              MaxBarLines);
}

// A choice stopped before it starts, or by another thread while it runs, gives nothing. Where
// the standard library has no threads (WebAssembly here) nothing can stop a choice.
#if defined(__cpp_lib_jthread)
TEST(BarModes, AStoppedChoiceReturnsNothing) {
    const BarPalette prepared(ShippedPalette(), mmCiede2000);
    std::vector<TColor> targets;
    for (std::size_t i = 0; i < MaxBarLines; ++i)
        targets.push_back(Rgb(i % 256, 255 - i % 256, i / 16));
    const std::vector<int> nearest(targets.size(), 0);
    std::stop_source stopped;
    stopped.request_stop();
    for (const BarMode mode : {BarMode::Nearest, BarMode::Pal, BarMode::Interlace, BarMode::Dither})
        EXPECT_FALSE(ChooseBarCodes(targets, nearest, prepared, {mode, mmCiede2000, {}, 32},
                                    stopped.get_token()))
            << static_cast<int>(mode);
    // Pal and dither on these lines take far longer than the wait: the stop comes before their
    // end, and pal's threads all leave together.
    for (const BarMode mode : {BarMode::Pal, BarMode::Dither}) {
        std::stop_source source;
        const std::jthread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            source.request_stop();
        });
        EXPECT_FALSE(ChooseBarCodes(targets, nearest, prepared, {mode, mmCiede2000, {}, 32},
                                    source.get_token()))
            << static_cast<int>(mode);
    }
}
#endif

TEST(BarModes, NearestIsReturnedAndSeenPlainly) {
    const TPalette& palette = ShippedPalette();
    const std::vector<int> nearest{0x71, -1, 0x06};
    const BarModeOptions options{BarMode::Nearest, mmKeepTrack2, {}, 32};
    const BarCodes codes = ChooseBarCodes(std::vector<TColor>(3, 0), nearest,
                                          BarPalette(palette, mmKeepTrack2), options)
                               .value();
    EXPECT_EQ(codes.codes, nearest);
    EXPECT_EQ(SeenColors(codes, palette, options),
              (std::vector<std::optional<TColor>>{palette[0x71], std::nullopt, palette[0x06]}));
}

// A line without a code is left out of its neighbours' mixes.
TEST(BarModes, SeenColorsFollowTheModesModel) {
    const TPalette& palette = ShippedPalette();
    const auto colors = [&](std::vector<int> codes) {
        return ColorsOf(codes, palette);
    };
    const BarCodes codes{{0x71, -1, 0x06, 0x46}, {0x00, 0x10, 0x32, 0x46}};
    const auto seen = [&](BarMode mode, std::optional<TColor> above = {}) {
        return SeenColors(codes, palette, {mode, mmKeepTrack, above, 32});
    };
    const auto present = [](const std::vector<TColor>& three) {
        return std::vector<std::optional<TColor>>{three[0], std::nullopt, three[1], three[2]};
    };
    EXPECT_EQ(seen(BarMode::Pal, 0), present(SeenPal(colors({0x71, 0x06, 0x46}), 0)));
    EXPECT_EQ(seen(BarMode::Interlace),
              present(SeenInterlace(colors({0x71, 0x06, 0x46}), colors({0x00, 0x32, 0x46}))));
    EXPECT_EQ(seen(BarMode::Dither), present(SeenBlur(colors({0x71, 0x06, 0x46}))));
    EXPECT_EQ(ModeModel(BarMode::Dither), DisplayModel::Blur);
    EXPECT_TRUE(ThrowsError(
        [&] {
            SeenColors({{0x71, 0x06}, {0x00}}, palette, {BarMode::Interlace, mmKeepTrack, {}, 32});
        },
        ErrorCode::InvalidOp, "Interlace frames of 2 and 1 lines"));
}

TEST(BarModes, BarCostRefusesSeenAndTargetsOfTwoLengths) {
    const std::vector<TColor> two{Rgb(1, 2, 3), Rgb(4, 5, 6)}, three(3, Rgb(7, 8, 9));
    EXPECT_TRUE(ThrowsError([&] { BarCost(mmOklab, three, two); }, ErrorCode::InvalidOp,
                            "3 seen colours against 2 targets"));
    EXPECT_TRUE(ThrowsError([&] { BarCost(mmOklab, two, three); }, ErrorCode::InvalidOp,
                            "2 seen colours against 3 targets"));
}

TEST(BarModes, RulesAndTheirDistances) {
    EXPECT_TRUE(RuleWorksInModes(mmKeepTrack));
    EXPECT_TRUE(RuleWorksInModes(mmRedmean));
    EXPECT_TRUE(RuleWorksInModes(mmOklab));
    EXPECT_TRUE(RuleWorksInModes(mmCiede2000));
    EXPECT_TRUE(RuleWorksInModes(mmHyab));
    EXPECT_FALSE(RuleWorksInModes(mmLuminanceOnly));
    EXPECT_FALSE(RuleWorksInModes(mmKeepTrack2));

    const TColor white = Rgb(255, 255, 255), grey = Rgb(119, 119, 119);
    // Square roots of the matching scores: 3-4-5; redmean counts green four times: sqrt(4).
    EXPECT_DOUBLE_EQ(RuleDistance(mmKeepTrack, Rgb(3, 4, 0), 0), 5);
    EXPECT_DOUBLE_EQ(RuleDistance(mmRedmean, Rgb(0, 1, 0), 0), 2);
    EXPECT_NEAR(RuleDistance(mmOklab, white, 0), 1, 1e-6);
    // The scores themselves: black to white is 100 in CIELAB lightness.
    EXPECT_NEAR(RuleDistance(mmHyab, white, 0), 100, 1e-6);
    EXPECT_DOUBLE_EQ(RuleDistance(mmCiede2000, grey, white), DeltaE00(grey, white));
    EXPECT_NEAR(RuleDistance(mmCiede2000, white, 0), 100, 1e-6);
}

} // namespace
