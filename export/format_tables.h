#pragma once

#include "export/output_syntax.h"
#include "project/project.h"

#include <span>
#include <string>
#include <vector>

namespace velloran {

// Which of the output settings a format can use.
struct FormatTakes {
    bool label;
    bool align;
    bool segment;
    bool lower;
};
FormatTakes TakesOf(OutputFormat format);

// The label the tables get where the format has labels: the settings' own, else fallback.
std::string TableLabel(const OutputSettings& output, const std::string& fallback);

// The tables in a source format, or their bytes for bin, with the settings the format can use
// and a comment of header lines on top. Throws OutputError when they would not fit in a Plus/4's
// memory or a step has no match the format can show.
std::string WriteTables(const OutputSettings& output, const std::vector<std::string>& header,
                        std::span<const CodeTable> tables);

} // namespace velloran
