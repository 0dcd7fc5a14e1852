#pragma once

#include "core/palette/palette_formats.h"
#include "core/palette/ted_model.h"
#include "project/project.h"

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

// Each throws Error when the work fails and CLI::ValidationError for options that do not go
// together; nothing is written then.
void RunGradientCommand(const TableCommand& command);
void RunFadeCommand(const TableCommand& command);
void RunPaletteCommand(const PaletteOptions& options);
void RunPaletteComparison(const PaletteOptions& options);
void RunPalettesCommand();

} // namespace velloran
