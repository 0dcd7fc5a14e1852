#include "core/raster/bar_palette.h"

#include "core/raster/display_models.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velloran {

BarPalette::BarPalette(const TPalette& palette, MatchMethod method) : method_(method) {
    for (int code = 0; code < PaletteSize; ++code) {
        const TColor color = palette[code] & 0xFFFFFF;
        if (std::find(colors_.begin(), colors_.end(), color) == colors_.end()) {
            colors_.push_back(color);
            codes_.push_back(code);
        }
    }
    const std::size_t s = colors_.size();
    std::vector<TColor> pairs;
    pairs.reserve(s * s);
    for (const TColor own : colors_)
        for (const TColor previous : colors_)
            pairs.push_back(SeenPalLine(own, previous));
    WithRule(method, [&](auto rule) {
        points_ = Prepared<decltype(rule)::value>(colors_);
        palPairs_.reserve(pairs.size());
        for (const TColor pair : pairs)
            palPairs_.push_back(Prepare<decltype(rule)::value>(pair));
    });
    constexpr double infinity = std::numeric_limits<double>::infinity();
    palLow_.assign(s, {infinity, infinity, infinity});
    palHigh_.assign(s, {-infinity, -infinity, -infinity});
    for (std::size_t c = 0; c < s; ++c)
        for (std::size_t p = 0; p < s; ++p) {
            const Lab& lab = palPairs_[c * s + p].lab;
            Lab &low = palLow_[c], &high = palHigh_[c];
            low = {std::min(low.l, lab.l), std::min(low.a, lab.a), std::min(low.b, lab.b)};
            high = {std::max(high.l, lab.l), std::max(high.a, lab.a), std::max(high.b, lab.b)};
        }
    for (std::size_t c = 0; c < s; ++c)
        palChroma_.push_back(std::hypot(std::max(-palLow_[c].a, palHigh_[c].a),
                                        std::max(-palLow_[c].b, palHigh_[c].b)));
}

} // namespace velloran
