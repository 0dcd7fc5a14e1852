#include "core/raster/display_models.h"

#include "core/colour/color_spaces.h"
#include "core/error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

namespace velloran {

namespace {

TColor FromChannels(double r, double g, double b) {
    const auto byte = [](double v) {
        return static_cast<TColor>(std::clamp(std::round(v), 0.0, 255.0));
    };
    return byte(b) << 16 | byte(g) << 8 | byte(r);
}

} // namespace

double Luma(TColor c) {
    return 0.299 * GetR(c) + 0.587 * GetG(c) + 0.114 * GetB(c);
}

TColor SeenPalLine(TColor line, TColor previous) {
    const double y = Luma(line), yPrevious = Luma(previous);
    const double u = ((GetB(line) - y) + (GetB(previous) - yPrevious)) / 2;
    const double v = ((GetR(line) - y) + (GetR(previous) - yPrevious)) / 2;
    const double r = y + v, b = y + u;
    return FromChannels(r, (y - 0.299 * r - 0.114 * b) / 0.587, b);
}

TColor LinearMean(std::span<const TColor> colors) {
    double r = 0, g = 0, b = 0;
    for (const TColor c : colors) {
        r += LinearFromSrgb(GetR(c));
        g += LinearFromSrgb(GetG(c));
        b += LinearFromSrgb(GetB(c));
    }
    const auto n = static_cast<double>(colors.size());
    return static_cast<TColor>(ChannelFromLinear(b / n)) << 16 |
           static_cast<TColor>(ChannelFromLinear(g / n)) << 8 |
           static_cast<TColor>(ChannelFromLinear(r / n));
}

std::vector<TColor> SeenPal(std::span<const TColor> lines, std::optional<TColor> above) {
    std::vector<TColor> seen;
    seen.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        seen.push_back(SeenPalLine(lines[i], i > 0 ? lines[i - 1] : above.value_or(lines[0])));
    return seen;
}

std::vector<TColor> SeenInterlace(std::span<const TColor> frameA, std::span<const TColor> frameB) {
    if (frameA.size() != frameB.size())
        throw Error(ErrorCode::InvalidOp, "Interlace frames of " + std::to_string(frameA.size()) +
                                              " and " + std::to_string(frameB.size()) + " lines");
    std::vector<TColor> seen;
    seen.reserve(frameA.size());
    for (std::size_t i = 0; i < frameA.size(); ++i)
        seen.push_back(LinearMean(std::array{frameA[i], frameB[i]}));
    return seen;
}

std::vector<TColor> SeenBlur(std::span<const TColor> lines) {
    std::vector<TColor> seen;
    seen.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t first = i > 0 ? i - 1 : 0, last = std::min(i + 2, lines.size());
        seen.push_back(LinearMean(lines.subspan(first, last - first)));
    }
    return seen;
}

} // namespace velloran
