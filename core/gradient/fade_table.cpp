#include "core/gradient/fade_table.h"

#include "core/error.h"

#include <map>
#include <string>
#include <unordered_map>
#include <utility>

namespace velloran {

RunInputs FadeRun(const FadeInputs& in, int code) {
    RunInputs run;
    run.start = in.palette.at(code);
    run.finish = in.target;
    run.steps = in.steps;
    run.method = in.method;
    run.palette = in.palette;
    run.space = in.space;
    return run;
}

namespace {

// The palette with every code outside the hue and black holding code 0's colour: code 0 is
// black, so always a candidate, and as the lowest index wins every tie, so those are never
// chosen.
TPalette HuePalette(const TPalette& palette, int hue) {
    TPalette only = palette;
    for (int code = 0; code < PaletteSize; ++code)
        if (Hue(code) != hue && Hue(code) != 0)
            only[code] = palette[0];
    return only;
}

// A palette prepared once for every row that matches against it, and a colour met before
// (black in every fade to black) is not searched again.
class CachedMatcher {
public:
    CachedMatcher(const TPalette& palette, MatchMethod method) : matcher_(palette, method) {}

    int Find(TColor stepped) {
        const auto [at, isNew] = found_.try_emplace(stepped, 0);
        if (isNew)
            at->second = matcher_.Find(stepped);
        return at->second;
    }

private:
    PaletteMatcher matcher_;
    std::unordered_map<TColor, int> found_;
};

} // namespace

std::vector<std::vector<GradientStep>> FadeTable(const FadeInputs& in, const StopToken& stop) {
    if (in.codes.size() > MaxFadeCodes)
        throw Error(ErrorCode::InvalidOp, "A fade of " + std::to_string(in.codes.size()) +
                                              " colours is more than the " +
                                              std::to_string(MaxFadeCodes) + " a table can take");
    // Keyed by hue when keeping hues, else all under 0.
    std::map<int, CachedMatcher> matchers;
    std::vector<std::vector<GradientStep>> table;
    table.reserve(in.codes.size());
    for (const int code : in.codes) {
        if (stop.stop_requested())
            break;
        const int hue = in.keepHue ? Hue(code) : 0;
        auto at = matchers.find(hue);
        if (at == matchers.end())
            at = matchers
                     .try_emplace(hue, in.keepHue ? HuePalette(in.palette, hue) : in.palette,
                                  in.method)
                     .first;
        CachedMatcher& matcher = at->second;
        std::vector<GradientStep>& steps = table.emplace_back();
        GradientRunMatching(
            FadeRun(in, code), [&](TColor stepped) { return matcher.Find(stepped); }, {},
            [&](const RowResult& row, const std::string&) {
                if (row.newStep)
                    steps.push_back({row.stepped, row.match});
            });
    }
    return table;
}

} // namespace velloran
