#pragma once

#include "cli/commands/commands.h"
#include "cli/output/output_files.h"
#include "cli/output/output_syntax.h"
#include "cli/output/picture.h"
#include "core/gradient/gradient_run.h"
#include "core/matching/palette_matching.h"

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace velloran {

// The named palettes' names, the default first.
std::vector<std::string> PaletteNames();
std::filesystem::path ChosenPalettePath(const std::string& palette);
// A palette file, else a named palette when no file of that name exists; empty: the file beside
// the executable. Throws Error when it is neither, listing the names.
TPalette ChosenPalette(const std::string& palette);

std::vector<std::string> RuleNames();
MatchMethod ChosenRule(const std::string& rule);

std::vector<std::string> SpaceNames();
Interpolation ChosenSpace(const std::string& space);

// Every output format's name: the source formats, then bin, preview and json.
std::vector<std::string> FormatNames();
std::vector<std::string> PaletteFormatNames();
// The ways a fade's tables are laid out.
std::vector<std::string> LayoutNames();

// Which of the table options a format can use.
struct FormatOptions {
    bool label;
    bool align;
    bool segment;
    bool lower;
};
FormatOptions OptionsOf(const std::string& format);

// Throws CLI::ValidationError when options do not go together: one the format cannot do, or
// the picture and the text going to the same place; ExitError when binary would go to a
// terminal. Nothing has been made then.
void CheckTableOptions(const TableOptions& options);
// The label as given, or the fallback where the format has labels.
std::string ChosenLabel(const TableOptions& options, const std::string& fallback);
// The tables in the chosen format, json aside: source text, or their bytes for bin. Throws
// ExitError when they would not fit in memory or a step has no match the format can show.
std::string WriteTables(const TableOptions& options, std::span<const CodeTable> tables);

// The picture, made only when one is asked for, and the text: both whole, or neither.
template <typename MakePicture>
void WriteResults(const std::string& text, const TableOptions& options, MakePicture makePicture) {
    const std::string picture = options.png.empty() ? std::string() : PngBytes(makePicture());
    const Output outputs[] = {{text, options.output}, {picture, options.png}};
    WriteOutputs(std::span(outputs).first(options.png.empty() ? 1 : 2));
}

} // namespace velloran
