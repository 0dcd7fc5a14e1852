#include "cli/arguments/command_inputs.h"

#include "cli/arguments/names_of.h"
#include "cli/output/code_bytes.h"
#include "cli/output/output_places.h"
#include "cli/output/terminal_output.h"
#include "core/app_dir.h"
#include "core/error.h"
#include "core/matching/match_rules.h"
#include "core/palette/named_palettes.h"
#include "core/palette/palette_file.h"
#include "core/palette/palette_formats.h"
#include "core/utf8_path.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <utility>

namespace velloran {

namespace {

constexpr std::array<std::pair<std::string_view, Interpolation>, 2> Spaces{{
    {"exact", Interpolation::Exact},
    {"oklab", Interpolation::Oklab},
}};

} // namespace

std::vector<std::string> PaletteNames() {
    return NamesOf(NamedPalettes(), &NamedPalette::name);
}

std::filesystem::path ChosenPalettePath(const std::string& palette) {
    return palette.empty() ? AppDir() += PaletteFileName : PathFromUtf8(palette);
}

TPalette ChosenPalette(const std::string& palette) {
    if (!palette.empty()) {
        // A regular file of that name wins, so that a name never hides the user's own file; a
        // folder named alike does not hide the name.
        std::error_code error;
        const NamedPalette* named = FindNamedPalette(palette);
        if (named && !std::filesystem::is_regular_file(PathFromUtf8(palette), error))
            return named->colours;
        try {
            return ReadPalette(PathFromUtf8(palette));
        } catch (const Error& e) {
            if (e.code() != ErrorCode::FileNotFound)
                throw;
        }
        throw Error(ErrorCode::FileNotFound, palette +
                                                 ": File not found, and not a palette name (" +
                                                 CommaList(PaletteNames()) + ")");
    }
    // The window's own file, read as the window reads it, so both programs agree on it.
    const std::filesystem::path path = ChosenPalettePath(palette);
    TPalette entries{};
    try {
        LoadPalette(path, entries);
    } catch (const Error& e) {
        throw Error(e.code(), Utf8FromPath(path) + ": " + e.what());
    }
    return entries;
}

std::vector<std::string> RuleNames() {
    return NamesOf(MatchRules(), &MatchRuleInfo::name);
}

MatchMethod ChosenRule(const std::string& rule) {
    return FindMatchRule(rule).value();
}

std::vector<std::string> SpaceNames() {
    return NamesOf(Spaces, [](const auto& space) { return space.first; });
}

Interpolation ChosenSpace(const std::string& space) {
    return std::ranges::find(Spaces, space, [](const auto& entry) { return entry.first; })->second;
}

std::vector<std::string> FormatNames() {
    std::vector<std::string> names = NamesOf(OutputSyntaxes(), &OutputSyntax::name);
    names.insert(names.end(), {"bin", "preview", "json"});
    return names;
}

std::vector<std::string> PaletteFormatNames() {
    return NamesOf(PaletteFormats(), &PaletteFormatInfo::name);
}

std::vector<std::string> LayoutNames() {
    return {"by-step", "by-colour"};
}

FormatOptions OptionsOf(const std::string& format) {
    const OutputSyntax* syntax = FindOutputSyntax(format);
    return {syntax && !syntax->label.empty(), format == "bin" || (syntax && !syntax->align.empty()),
            syntax && !syntax->segment.empty(), syntax != nullptr};
}

void CheckTableOptions(const TableOptions& options) {
    const FormatOptions takes = OptionsOf(options.format);
    const auto refuse = [&](const char* option, const std::string& what) {
        throw CLI::ValidationError(option, "the " + options.format + " format " + what);
    };
    if (!options.label.empty() && !takes.label)
        refuse("--label", "has no labels");
    if (options.align && !takes.align)
        refuse("--align", "has no alignment directive");
    if (!options.segment.empty() && !takes.segment)
        refuse("--segment", "has no segments");
    if (options.lower && !takes.lower)
        refuse("--lower", "writes no hex digits");
    if (!options.png.empty() && SamePlace(options.png, options.output))
        throw CLI::ValidationError("--png", "the picture and the table would go to the same place");
    RefuseOutputOverInput({{"--output", options.output}, {"--png", options.png}},
                          {{"the palette", Utf8FromPath(ChosenPalettePath(options.palette))}});
    if (options.format == "bin")
        RefuseBinaryOnTerminal(options.format, options.output);
    RefusePictureOnTerminal(options.png);
}

std::string ChosenLabel(const TableOptions& options, const std::string& fallback) {
    const OutputSyntax* syntax = FindOutputSyntax(options.format);
    if (!syntax || syntax->label.empty())
        return {};
    return options.label.empty() ? fallback : options.label;
}

std::string WriteTables(const TableOptions& options, std::span<const CodeTable> tables) {
    const OutputSyntax* syntax = FindOutputSyntax(options.format);
    CheckAddressable(tables, options.align);
    if (!syntax)
        return CodeBytes(tables, options.align);
    return WriteCodeTables(*syntax, tables,
                           {options.header, options.segment, options.align, options.lower});
}

} // namespace velloran
