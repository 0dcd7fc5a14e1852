// Builds a raster bar from arbitrary bytes and chooses its codes in every mode, checking what
// the bar and the modes promise. Any violated property aborts.
//
// Input layout (missing bytes read as zero):
//   byte 0      flags: bits 0-1 palette mode; bit 2 a colour above the bar; bit 3 interpolation
//               in Oklab
//   byte 1      stops, 2-7; then per stop 3 colour bytes and a position byte (250 and up: open,
//               else (byte - 20) / 2, so -10 to 104.5, outside 0-100 too)
//   then        entries (1 + byte % 120), mode (byte % 4), rule (byte: the mode's rules, or any of
//               the seven in Nearest), flicker (byte), above (3 bytes)
//   then        the palette: mode 0, 128 entries of 3 bytes; mode 1, a count byte and 1-6 entries
//               repeated; mode 2, all black; mode 3, one entry repeated

#include "core/colour/color.h"
#include "core/raster/bar_gradient.h"
#include "core/raster/bar_modes.h"
#include "fuzz/fuzz_check.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace velloran;

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    TColor Color() {
        const TColor r = Byte(), g = Byte(), b = Byte();
        return b << 16 | g << 8 | r;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

constexpr MatchMethod ModeRules[] = {mmKeepTrack, mmRedmean, mmOklab, mmCiede2000, mmHyab};

// Whether code is the lowest of the codes holding its colour, as every tie requires.
bool LowestOfItsColour(const TPalette& palette, int code) {
    for (int c = 0; c < code; ++c)
        if ((palette[c] & 0xFFFFFF) == (palette[code] & 0xFFFFFF))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    const std::uint8_t flags = in.Byte();
    BarInputs bar;
    const int stops = 2 + in.Byte() % 6;
    for (int j = 0; j < stops; ++j) {
        const TColor color = in.Color();
        const std::uint8_t p = in.Byte();
        bar.stops.push_back({color, p >= 250 ? std::nullopt : std::optional((p - 20) / 2.0)});
    }
    bar.entries = 1 + in.Byte() % 120;
    const auto mode = static_cast<BarMode>(in.Byte() % 4);
    const std::uint8_t ruleByte = in.Byte();
    bar.method =
        mode == BarMode::Nearest ? static_cast<MatchMethod>(ruleByte % 7) : ModeRules[ruleByte % 5];
    bar.space = (flags & 8) != 0 ? Interpolation::Oklab : Interpolation::Exact;
    BarModeOptions options{mode, bar.method, {}, in.Byte()};
    const TColor above = in.Color();
    if ((flags & 4) != 0 && mode == BarMode::Pal)
        options.above = above;
    switch (flags & 3) {
    case 0:
        for (TColor& entry : bar.palette)
            entry = in.Color();
        break;
    case 1: {
        TColor cycle[6];
        const int count = 1 + in.Byte() % 6;
        for (int j = 0; j < count; ++j)
            cycle[j] = in.Color();
        for (int j = 0; j < PaletteSize; ++j)
            bar.palette[j] = cycle[j % count];
        break;
    }
    case 2:
        bar.palette.fill(0);
        break;
    default:
        bar.palette.fill(in.Color());
        break;
    }
    const std::string where = " [" + std::to_string(stops) + " stops, " +
                              std::to_string(bar.entries) + " entries, mode " +
                              std::to_string(static_cast<int>(mode)) + ", rule " +
                              std::to_string(bar.method) + "]";

    const std::vector<BarEntry> entries = BarGradient(bar);
    CHECK(entries.size() == static_cast<std::size_t>(bar.entries), "entry count" + where);
    // Each entry some stop lands on shows the last of them (the next begins there), matched under
    // the rule; in Oklab a segment's first step is its stop through Oklab and back.
    const std::vector<std::int32_t> at = StopEntries(bar.stops, bar.entries);
    for (std::size_t j = 0; j < bar.stops.size() && bar.space == Interpolation::Exact; ++j) {
        if (j + 1 < bar.stops.size() && at[j + 1] == at[j])
            continue;
        const TColor color = bar.stops[j].color & 0xFFFFFF;
        const BarEntry& shown = entries[at[j]];
        CHECK(shown.target == color && shown.match == FindNearest(color, bar.palette, bar.method),
              "stop " + std::to_string(j) + " " + fuzz::Hex(color) + " shows " +
                  fuzz::Hex(shown.target) + " on entry " + std::to_string(at[j]) + where);
    }

    std::vector<TColor> targets, nearestColors;
    std::vector<int> nearest;
    for (const BarEntry& e : entries) {
        targets.push_back(e.target);
        nearest.push_back(e.match);
        nearestColors.push_back(e.match >= 0 ? bar.palette[e.match] & 0xFFFFFF : 0);
    }
    const BarCodes codes =
        ChooseBarCodes(targets, nearest, BarPalette(bar.palette, bar.method), options).value();
    const std::vector<std::optional<TColor>> seen = SeenColors(codes, bar.palette, options);
    CHECK(seen.size() == targets.size() && codes.codes.size() == targets.size(),
          "line count" + where);
    if (mode == BarMode::Nearest) {
        CHECK(codes.codes == nearest, "nearest codes changed" + where);
        return 0;
    }
    std::vector<TColor> colors;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const int a = codes.codes[i];
        CHECK(a >= 0 && a < PaletteSize && LowestOfItsColour(bar.palette, a) && seen[i],
              "code " + std::to_string(a) + " on line " + std::to_string(i) + where);
        colors.push_back(bar.palette[a] & 0xFFFFFF);
        if (mode != BarMode::Interlace)
            continue;
        const int b = codes.codesB[i];
        CHECK(b >= a && b < PaletteSize && LowestOfItsColour(bar.palette, b),
              "pair " + std::to_string(a) + ", " + std::to_string(b) + where);
        // The luma gap in thousandths, in integers, where it is exact.
        const TColor x = bar.palette[a], y = bar.palette[b];
        const int gap =
            299 * (GetR(x) - GetR(y)) + 587 * (GetG(x) - GetG(y)) + 114 * (GetB(x) - GetB(y));
        CHECK(std::abs(gap) <= 1000 * options.flicker, "pair beyond the flicker limit" + where);
        // The nearest code twice shows itself, within any flicker limit.
        const TColor n = nearestColors[i];
        CHECK(RuleDistance(bar.method, *seen[i], targets[i]) <=
                  RuleDistance(bar.method, LinearMean(std::array{n, n}), targets[i]) + 1e-9,
              "pair farther than the nearest code twice on line " + std::to_string(i) + where);
    }
    // Each line may take a code whose cost only ties with the least (PalTieTolerance).
    if (mode == BarMode::Pal) {
        const double nearestCost =
            BarCost(bar.method, SeenPal(nearestColors, options.above), targets);
        const double slack = static_cast<double>(targets.size()) * PalTieTolerance;
        CHECK(BarCost(bar.method, SeenPal(colors, options.above), targets) <=
                  nearestCost + slack * (1 + nearestCost) + 1e-9,
              "pal codes cost more than the nearest" + where);
    }
    return 0;
}
