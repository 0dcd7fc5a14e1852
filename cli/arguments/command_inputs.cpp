#include "cli/arguments/command_inputs.h"

#include "core/app_dir.h"
#include "core/error.h"
#include "core/matching/match_rules.h"
#include "core/palette/palette_file.h"
#include "core/palette/palette_formats.h"

#include <CLI/CLI.hpp>
#include <array>
#include <utility>

namespace velloran {

namespace {

constexpr std::array<std::pair<std::string_view, Interpolation>, 2> Spaces{{
    {"exact", Interpolation::Exact},
    {"oklab", Interpolation::Oklab},
}};

} // namespace

std::filesystem::path ChosenPalettePath(const std::string& palette) {
    return palette.empty() ? AppDir() += PaletteFileName : std::filesystem::path(palette);
}

TPalette ChosenPalette(const std::string& palette) {
    if (!palette.empty())
        return ReadPalette(palette);
    // The window's own file, read as the window reads it, so both programs agree on it.
    const std::filesystem::path path = ChosenPalettePath(palette);
    TPalette entries{};
    try {
        LoadPalette(path, entries);
    } catch (const Error& e) {
        throw Error(e.code(), path.string() + ": " + e.what());
    }
    return entries;
}

std::vector<std::string> RuleNames() {
    std::vector<std::string> names;
    names.reserve(MatchRules().size());
    for (const MatchRuleInfo& rule : MatchRules())
        names.emplace_back(rule.name);
    return names;
}

MatchMethod ChosenRule(const std::string& rule) {
    return FindMatchRule(rule).value();
}

std::vector<std::string> SpaceNames() {
    std::vector<std::string> names;
    names.reserve(Spaces.size());
    for (const auto& space : Spaces)
        names.emplace_back(space.first);
    return names;
}

Interpolation ChosenSpace(const std::string& space) {
    for (const auto& [name, value] : Spaces)
        if (name == space)
            return value;
    return Interpolation::Exact;
}

std::vector<std::string> FormatNames() {
    std::vector<std::string> names;
    names.reserve(OutputSyntaxes().size() + 2);
    for (const OutputSyntax& syntax : OutputSyntaxes())
        names.emplace_back(syntax.name);
    names.emplace_back("preview");
    names.emplace_back("json");
    return names;
}

const OutputSyntax* ChosenSyntax(const TableOptions& options, bool align) {
    const OutputSyntax* syntax = FindOutputSyntax(options.format);
    if (!options.label.empty() && (!syntax || syntax->label.empty()))
        throw CLI::ValidationError("--label", "the " + options.format + " format has no labels");
    if (align && (!syntax || syntax->align.empty()))
        throw CLI::ValidationError("--align",
                                   "the " + options.format + " format has no alignment directive");
    return syntax;
}

std::string ChosenLabel(const TableOptions& options, const OutputSyntax& syntax,
                        const std::string& fallback) {
    return options.label.empty() && syntax.needsLabel ? fallback : options.label;
}

} // namespace velloran
