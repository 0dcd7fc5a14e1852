#include "export/gradient_steps.h"

#include "export/pictures.h"

namespace velloran {

std::vector<GradientStep> RunGradient(const RunInputs& inputs, Picture* strips) {
    std::vector<GradientStep> steps;
    const auto paint = [&](int strip, int row, TColor color) {
        if (strips)
            PaintStripRow(*strips, strip, row, color);
    };
    GradientRun(
        inputs, [&](int row, TColor ideal) { paint(0, row, ideal); },
        [&](const RowResult& row, const std::string&) {
            paint(1, row.row, row.stepped);
            if (row.match >= 0)
                paint(2, row.row, inputs.palette[row.match]);
            if (row.newStep)
                steps.push_back({row.stepped, row.match});
        });
    return steps;
}

} // namespace velloran
