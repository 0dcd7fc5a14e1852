#pragma once

#include "core/gradient/gradient_run.h"
#include "export/picture.h"
#include "project/bar_lines.h"
#include "project/project.h"

#include <string>
#include <vector>

namespace velloran {

// The project's bar, computed by ComputeBar, as its output settings ask: tables, their bytes,
// JSON or a preview, a source file's comment made of header. Throws OutputError as the tables
// cannot be written.
std::string BarOutput(const Project& project, const BarLines& bar, const TPalette& palette,
                      const std::vector<std::string>& header);
// Its picture, made only when asked for: the strips side by side.
Picture BarOutputPicture(const Project& project, const BarLines& bar, const TPalette& palette);

// Throws OutputError, NoProgram, for prg: no program shows a fade table.
void CheckFadeFormat(OutputFormat format);

// The project's fade table, computed by ComputeFade, likewise; throws as CheckFadeFormat.
std::string FadeOutput(const Project& project, const std::vector<std::vector<GradientStep>>& fades,
                       const TPalette& palette, const std::vector<std::string>& header);
// Its picture, a cell an entry: the largest table's is tens of megabytes, so made only when asked
// for.
Picture FadeOutputPicture(const std::vector<std::vector<GradientStep>>& fades,
                          const TPalette& palette);

} // namespace velloran
