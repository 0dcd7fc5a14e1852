#pragma once

#include "core/gradient/gradient_run.h"
#include "export/picture.h"
#include "project/bar_lines.h"
#include "project/project.h"

#include <string>
#include <vector>

namespace velloran {

// What a design gives: its text (tables, their bytes, JSON or a preview, as the format asks)
// and its picture.
struct DesignOutput {
    std::string text;
    Picture picture;
};

// The project's bar, computed by ComputeBar, as its output settings ask, a source file's comment
// made of header. Throws OutputError as the tables cannot be written.
DesignOutput BarOutput(const Project& project, const BarLines& bar, const TPalette& palette,
                       const std::vector<std::string>& header);

// Throws OutputError, NoProgram, for prg: no program shows a fade table.
void CheckFadeFormat(OutputFormat format);

// The project's fade table, computed by ComputeFade, likewise; throws as CheckFadeFormat.
DesignOutput FadeOutput(const Project& project, const std::vector<std::vector<GradientStep>>& fades,
                        const TPalette& palette, const std::vector<std::string>& header);

} // namespace velloran
