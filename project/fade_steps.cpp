#include "project/fade_steps.h"

#include "core/gradient/fade_table.h"

namespace velloran {

std::vector<std::vector<GradientStep>> ComputeFade(const Project& project, const TPalette& palette,
                                                   const StopToken& stop) {
    FadeInputs inputs;
    inputs.palette = palette;
    inputs.target = project.fade.to.ColorIn(palette);
    inputs.steps = project.fade.steps;
    inputs.method = project.rule;
    inputs.space = project.space;
    inputs.codes = project.fade.codes;
    inputs.keepHue = project.fade.keepHue;
    return FadeTable(inputs, stop);
}

} // namespace velloran
