#pragma once

#include "core/palette/ted_model.h"

#include <optional>
#include <string>
#include <vector>

namespace velloran {

// What every command that writes a table is given. Values are checked while parsing, so the
// commands take them as valid.
struct TableOptions {
    int steps = 0;
    std::string rule = "keep-track";
    std::string space = "exact";
    std::string palette; // empty: the palette beside the executable
    std::string format = "line";
    std::string label;
    std::string segment;
    bool align = false;
    bool lower = false;
    std::string png;
    std::string output;              // empty or "-": standard output
    std::vector<std::string> header; // a source file's comment lines: what made it
};

struct GradientOptions : TableOptions {
    std::string from; // the stops, each a colour with an optional "@position"
    std::string to;
    std::vector<std::string> then;
    bool mirror = false;
    std::string mode = "nearest";
    std::optional<int> flicker; // interlace only; unset: the mode's own limit
    std::string above;          // pal only; empty: the first line shows unmixed
};

struct FadeOptions : TableOptions {
    std::string to;
    std::string codes = "00-7F";
    std::string layout = "by-step";
    bool keepHue = false;
};

struct PaletteOptions {
    std::string palette;
    std::string format; // empty only with compare
    std::string output;
    std::string model; // "ted": the TED colour model with these parameters instead of a palette
    TedModelParameters ted;
    std::vector<std::string> compare; // two palettes to compare instead of writing one
};

// Each throws Error when the work fails and CLI::ValidationError for options that do not go
// together; nothing is written then.
void RunGradientCommand(const GradientOptions& options);
void RunFadeCommand(const FadeOptions& options);
void RunPaletteCommand(const PaletteOptions& options);
void RunPaletteComparison(const PaletteOptions& options);
void RunPalettesCommand();

} // namespace velloran
