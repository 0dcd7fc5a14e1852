#pragma once

#include "cli/commands.h"
#include "cli/core_stand_in.h"
#include "cli/output_syntax.h"

#include <QImage>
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

// Every output format's name, json last.
std::vector<std::string> FormatNames();
// The syntax of the chosen format, or nullptr for json. Throws CLI::ValidationError when the
// format cannot name or align tables as asked.
const OutputSyntax* ChosenSyntax(const TableOptions& options, bool align);
// The label as given, or the fallback where the format cannot do without one.
std::string ChosenLabel(const TableOptions& options, const OutputSyntax& syntax,
                        const std::string& fallback);

// The picture first: the text is the result, so it is written only once the picture is.
void WriteResults(const std::string& text, const TableOptions& options, const QImage& picture);

} // namespace velloran
