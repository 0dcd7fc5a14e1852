#pragma once

#include "export/output_syntax.h"
#include "project/project.h"

#include <span>
#include <string>
#include <vector>

namespace velloran {

// Which of the output settings their format uses.
struct UsedSettings {
    bool label;
    bool align; // not with the routine, whose tables need no page of their own
    bool segment;
    bool lower;
    bool routine; // an assembler's tables can come with the raster routine
    bool placesBar; // the raster line and outside code apply: prg, or the tables with the routine
};
UsedSettings UsedSettingsOf(const OutputSettings& output);

// The formats whose tables can come with the raster routine: the assemblers'.
std::vector<std::string> RoutineFormatNames();

// Bytes rather than text: bin and prg, which a terminal would only garble.
bool IsBinary(OutputFormat format);

// The label the tables get where the format has labels: the settings' own, else fallback.
std::string TableLabel(const OutputSettings& output, const std::string& fallback);

// The tables in a source format, or their bytes for bin, with the settings the format uses
// and a comment of header lines on top. Throws OutputError when they would not fit in a Plus/4's
// memory or a step has no match the format can show.
std::string WriteTables(const OutputSettings& output, const std::vector<std::string>& header,
                        std::span<const CodeTable> tables);

} // namespace velloran
