// TEMPORARY: see core_stand_in.h. Nothing here is the real behaviour beyond the window's three
// rules and the RIFF palette.

#include "cli/core_stand_in.h"

#include "core/error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace velloran {

namespace {

constexpr std::array Rules{
    MatchRuleInfo{mmLuminanceOnly, "luminance", "nearest sum of red, green and blue"},
    MatchRuleInfo{mmKeepTrack, "keep-track", "nearest colour by squared RGB distance"},
    MatchRuleInfo{mmKeepTrack2, "keep-track-2",
                  "RGB distance weighted by the other channels; may find none"},
};

[[noreturn]] void NotYet(std::string_view what) {
    throw Error(ErrorCode::InvalidOp, std::string(what) + " is not available in this build yet");
}

} // namespace

std::span<const MatchRuleInfo> MatchRules() {
    return Rules;
}

std::optional<MatchMethod> FindMatchRule(std::string_view name) {
    for (const MatchRuleInfo& rule : Rules)
        if (rule.name == name)
            return rule.method;
    return std::nullopt;
}

// Rough: plain RGB distance scaled to about the range of dE00.
double DeltaE00(TColor a, TColor b) {
    const double dr = GetR(a) - GetR(b), dg = GetG(a) - GetG(b), db = GetB(a) - GetB(b);
    return std::sqrt(dr * dr + dg * dg + db * db) / 4.41;
}

void SetSpace(RunInputs&, Interpolation space) {
    if (space != Interpolation::Exact)
        NotYet("oklab interpolation");
}

std::vector<std::vector<int>> FadeTable(const FadeInputs& inputs) {
    std::vector<std::vector<int>> table;
    for (int code : inputs.codes) {
        RunInputs run;
        run.start = inputs.palette[code];
        run.finish = inputs.target;
        run.steps = inputs.steps;
        run.method = inputs.method;
        run.palette = inputs.palette;
        SetSpace(run, inputs.space);
        std::vector<int> matches;
        GradientRun(run, {}, [&](const RowResult& row, const std::string&) {
            if (row.newStep)
                matches.push_back(row.match);
        });
        table.push_back(std::move(matches));
    }
    return table;
}

} // namespace velloran
