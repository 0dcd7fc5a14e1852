#include "core/fade_table.h"

namespace velloran {

std::vector<std::vector<int>> FadeTable(const FadeInputs& in) {
    RunInputs run;
    run.finish = in.target;
    run.steps = in.steps;
    run.method = in.method;
    run.palette = in.palette;
    run.space = in.space;
    // One preparation of the palette serves every row of the table.
    const PaletteMatcher matcher(in.palette, in.method);

    std::vector<std::vector<int>> table;
    table.reserve(in.codes.size());
    for (const int code : in.codes) {
        run.start = in.palette.at(code);
        std::vector<int>& matches = table.emplace_back();
        GradientRun(run, matcher, {}, [&](const RowResult& row, const std::string&) {
            if (row.newStep)
                matches.push_back(row.match);
        });
    }
    return table;
}

} // namespace velloran
