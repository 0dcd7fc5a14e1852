#pragma once

#include "core/palette/palette_formats.h"
#include "core/palette/ted_model.h"
#include "project/project.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velloran {

// Where a command's results go: a file each, or standard output where empty or "-".
struct OutputFiles {
    std::string output;
    std::string png; // empty: no picture
};

// What the gradient and fade commands run with: a design from the arguments or a project file.
struct TableCommand {
    Project project;
    std::filesystem::path folder;    // where the project's palette file is found from
    std::vector<std::string> header; // a source file's comment lines: what made it
    OutputFiles files;
};

struct PaletteOptions {
    PaletteChoice palette;
    std::optional<PaletteFormat> format; // none only with compare
    std::string output;
    bool model = false; // the TED colour model with these parameters instead of a palette
    TedModelParameters ted;
    std::vector<std::string> compare; // two palettes to compare instead of writing one
};

// What the gradient and fade commands' options fill in as the line is parsed: the design typed
// and where its results go, or the project that gives the design. It outlives the parsing,
// which writes to it.
struct TableArguments {
    Project project;
    OutputFiles files;
    std::string projectFile; // empty: the design is typed
};

// The gradient's stops as typed, FROM, TO, then THEN: read once the whole line is parsed, since a
// misspelt option's value would otherwise be read as a stop and its message hide the misspelling.
struct GradientArguments : TableArguments {
    std::string from, to;
    std::vector<std::string> then;
};

// Each command's options, added to the program's parser.
CLI::App* AddGradientCommand(CLI::App& app, GradientArguments& arguments);
CLI::App* AddFadeCommand(CLI::App& app, TableArguments& arguments);
CLI::App* AddPaletteCommand(CLI::App& app, PaletteOptions& options);

// Each command, run with what its options were given; header: a typed table's source header.
// Each throws Error when the work fails and CLI::ValidationError for options that do not go
// together; nothing is written then.
void RunGradientCommand(const GradientArguments& arguments, const CLI::App& command,
                        const std::vector<std::string>& header);
void RunFadeCommand(const TableArguments& arguments, const std::vector<std::string>& header);
void RunPaletteCommand(const PaletteOptions& options);
void RunPaletteComparison(const PaletteOptions& options);
void RunPalettesCommand();

} // namespace velloran
