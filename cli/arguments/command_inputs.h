#pragma once

#include "cli/commands/commands.h"
#include "cli/output/output_files.h"
#include "cli/output/output_syntax.h"
#include "cli/output/picture.h"
#include "core/gradient/gradient_run.h"
#include "core/matching/palette_matching.h"

#include <filesystem>
#include <string>
#include <vector>

namespace velloran {

std::filesystem::path ChosenPalettePath(const std::string& palette);
TPalette ChosenPalette(const std::string& palette);

std::vector<std::string> RuleNames();
MatchMethod ChosenRule(const std::string& rule);

std::vector<std::string> SpaceNames();
Interpolation ChosenSpace(const std::string& space);

// Every output format's name, then preview and json.
std::vector<std::string> FormatNames();
// The syntax of the chosen format, or nullptr for preview and json. Throws CLI::ValidationError
// when the format cannot name or align tables as asked.
const OutputSyntax* ChosenSyntax(const TableOptions& options, bool align);
// The label as given, or the fallback where the format cannot do without one.
std::string ChosenLabel(const TableOptions& options, const OutputSyntax& syntax,
                        const std::string& fallback);

// The picture, made only when one is asked for, goes first: the text is the result, so it is
// written only once the picture is.
template <typename MakePicture>
void WriteResults(const std::string& text, const TableOptions& options, MakePicture makePicture) {
    if (!options.png.empty())
        WriteOutput(PngBytes(makePicture()), options.png);
    WriteOutput(text, options.output);
}

} // namespace velloran
