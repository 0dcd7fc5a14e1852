#include "core/raster/bar_modes.h"

#include "core/error.h"
#include "core/matching/rule_metric.h"
#include "core/raster/dither_choice.h"
#include "core/raster/interlace_choice.h"
#include "core/raster/pal_choice.h"

#include <cstddef>
#include <string>
#include <utility>

namespace velloran {

bool RuleWorksInModes(MatchMethod method) {
    return method == mmKeepTrack || method == mmRedmean || method == mmOklab ||
           method == mmCiede2000 || method == mmHyab;
}

double RuleDistance(MatchMethod method, TColor a, TColor b) {
    return WithRule(method, [&](auto rule) {
        return Distance<decltype(rule)::value>(Prepare<decltype(rule)::value>(a),
                                               Prepare<decltype(rule)::value>(b));
    });
}

double BarCost(MatchMethod method, std::span<const TColor> seen, std::span<const TColor> targets) {
    if (seen.size() != targets.size())
        throw Error(ErrorCode::InvalidOp, std::to_string(seen.size()) + " seen colours against " +
                                              std::to_string(targets.size()) + " targets");
    double sum = 0;
    for (std::size_t i = 0; i < seen.size(); ++i)
        sum += RuleDistance(method, seen[i], targets[i]);
    return sum;
}

std::optional<BarCodes> ChooseBarCodes(std::span<const TColor> targets,
                                       std::span<const int> nearest, const BarPalette& palette,
                                       const BarModeOptions& options, const StopToken& stop) {
    if (targets.size() > MaxBarLines)
        throw Error(ErrorCode::InvalidOp, "A bar of " + std::to_string(targets.size()) +
                                              " lines is more than the " +
                                              std::to_string(MaxBarLines) + " the modes can take");
    if (stop.stop_requested())
        return std::nullopt;
    if (options.mode == BarMode::Nearest || targets.empty())
        return BarCodes{std::vector<int>(nearest.begin(), nearest.end()), {}};
    if (options.method != palette.method())
        throw Error(ErrorCode::InvalidOp, "The bar's palette is prepared for another rule");
    // One frame's codes as the codes of a mode with one frame.
    const auto oneFrame = [](std::optional<std::vector<int>> codes) -> std::optional<BarCodes> {
        if (!codes)
            return std::nullopt;
        return BarCodes{std::move(*codes), {}};
    };
    switch (options.mode) {
    case BarMode::Pal:
        return oneFrame(ChoosePal(targets, palette, options.above, stop));
    case BarMode::Interlace:
        return ChooseInterlace(targets, palette, options.flicker, stop);
    default:
        return oneFrame(ChooseDither(targets, palette, stop));
    }
}

DisplayModel ModeModel(BarMode mode) {
    switch (mode) {
    case BarMode::Pal:
        return DisplayModel::Pal;
    case BarMode::Interlace:
        return DisplayModel::Interlace;
    case BarMode::Dither:
        return DisplayModel::Blur;
    default:
        return DisplayModel::Plain;
    }
}

std::vector<std::optional<TColor>> SeenColors(const BarCodes& codes, const TPalette& palette,
                                              const BarModeOptions& options) {
    const bool twoFrames = options.mode == BarMode::Interlace;
    if (twoFrames && codes.codesB.size() != codes.codes.size())
        throw Error(ErrorCode::InvalidOp, "Interlace frames of " +
                                              std::to_string(codes.codes.size()) + " and " +
                                              std::to_string(codes.codesB.size()) + " lines");
    std::vector<std::size_t> shown;
    std::vector<TColor> a, b;
    for (std::size_t i = 0; i < codes.codes.size(); ++i) {
        if (codes.codes[i] < 0 || (twoFrames && codes.codesB[i] < 0))
            continue;
        shown.push_back(i);
        a.push_back(palette[static_cast<std::size_t>(codes.codes[i])] & 0xFFFFFF);
        if (twoFrames)
            b.push_back(palette[static_cast<std::size_t>(codes.codesB[i])] & 0xFFFFFF);
    }
    std::vector<TColor> seen;
    switch (ModeModel(options.mode)) {
    case DisplayModel::Pal:
        seen = SeenPal(a, options.above);
        break;
    case DisplayModel::Interlace:
        seen = SeenInterlace(a, b);
        break;
    case DisplayModel::Blur:
        seen = SeenBlur(a);
        break;
    case DisplayModel::Plain:
        seen = a;
        break;
    }
    std::vector<std::optional<TColor>> result(codes.codes.size());
    for (std::size_t k = 0; k < shown.size(); ++k)
        result[shown[k]] = seen[k];
    return result;
}

} // namespace velloran
