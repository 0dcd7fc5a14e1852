#pragma once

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
    std::string png;
    std::string output;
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
    bool align = false;
};

struct PaletteOptions {
    std::string palette;
    std::string format;
    std::string output;
};

// Each throws Error when the work fails and CLI::ValidationError for options that do not go
// together; nothing is written then.
void RunGradientCommand(const GradientOptions& options);
void RunFadeCommand(const FadeOptions& options);
void RunPaletteCommand(const PaletteOptions& options);
void RunRulesCommand();

} // namespace velloran
