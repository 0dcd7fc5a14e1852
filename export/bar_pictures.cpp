#include "export/bar_pictures.h"

#include "export/pictures.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace velloran {

Picture BarPicture(const BarLines& bar, const TPalette& palette) {
    const int lines = static_cast<int>(bar.targets.size());
    std::vector<std::vector<int>> frames{bar.codes.codes};
    if (!bar.codes.codesB.empty())
        frames.push_back(bar.codes.codesB);
    const int strips = 2 + static_cast<int>(frames.size());
    Picture picture(strips * StripWidth, std::max(StripHeight, lines));
    for (int i = 0; i < lines; ++i) {
        const auto rowOf = [&](std::int64_t line) {
            return static_cast<int>(line * picture.height / lines);
        };
        for (int row = rowOf(i); row < rowOf(i + 1); ++row) {
            PaintStripRow(picture, 0, row, bar.targets[i]);
            for (std::size_t f = 0; f < frames.size(); ++f)
                if (const int code = frames[f][i]; code >= 0)
                    PaintStripRow(picture, 1 + static_cast<int>(f), row, palette[code]);
            if (const std::optional<TColor>& seen = bar.seen[i])
                PaintStripRow(picture, strips - 1, row, *seen);
        }
    }
    return picture;
}

} // namespace velloran
