#include "core/gradient/fade_table.h"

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

std::vector<std::vector<int>> FadeTable(const FadeInputs& in) {
    // One preparation of the palette serves every row of the table, and a colour met before
    // (black in every fade to black) is not searched again.
    const PaletteMatcher matcher(in.palette, in.method);
    std::unordered_map<TColor, int> found;
    const auto match = [&](TColor stepped) {
        const auto [at, isNew] = found.try_emplace(stepped, 0);
        if (isNew)
            at->second = matcher.Find(stepped);
        return at->second;
    };

    std::vector<std::vector<int>> table;
    table.reserve(in.codes.size());
    for (const int code : in.codes) {
        std::vector<int> matches;
        GradientRunMatching(FadeRun(in, code), match, {},
                            [&](const RowResult& row, const std::string&) {
                                if (row.newStep)
                                    matches.push_back(row.match);
                            });
        table.push_back(std::move(matches));
    }
    return table;
}

} // namespace velloran
