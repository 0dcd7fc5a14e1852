#include "cli/arguments/command_inputs.h"
#include "cli/arguments/default_palette_warning.h"
#include "cli/arguments/option_parsing.h"
#include "cli/commands/commands.h"
#include "cli/output/output_files.h"
#include "cli/output/output_places.h"
#include "cli/output/terminal_output.h"
#include "core/palette/palette_formats.h"
#include "core/palette/ted_model.h"
#include "core/utf8_path.h"
#include "project/names_of.h"

#include <CLI/CLI.hpp>

namespace velloran {

CLI::App* AddPaletteCommand(CLI::App& app, PaletteOptions& options) {
    PaletteOptions& palette = options;
    CLI::App* paletteCommand = app.add_subcommand(
        "palette", "Writes a palette (a file, a name or the TED colour model) in "
                   "a file format, or compares two palettes");
    CLI::Option* paletteOption = AddPaletteOption(*paletteCommand, palette.palette);
    const std::vector<std::string> paletteFormats =
        NamesOf(PaletteFormats(), &PaletteFormatInfo::name);
    CLI::Option* formatOption =
        AddParsed(*paletteCommand, "--format",
                  ParsedInto(palette.format, FindPaletteFormat, OneOf(paletteFormats)),
                  "Palette format to write, needed unless comparing: " + CommaList(paletteFormats))
            ->type_name("FORMAT");
    CLI::Option* modelOption =
        AddParsed(
            *paletteCommand, "--model",
            [&palette](const std::string& text) {
                palette.model = true;
                return text == "ted" ? std::string() : "'" + text + "' is not " + OneOf({"ted"});
            },
            "Makes the palette from the TED colour model instead of reading one (not with "
            "--palette)")
            ->type_name("ted")
            ->excludes(paletteOption);
    const auto addModelOption = [&](const char* name, double& value, const char* help, double min,
                                    double max) {
        char range[64];
        std::snprintf(range, sizeof range, ", %g to %g", min, max);
        paletteCommand->add_option(name, value, "With --model ted: " + std::string(help) + range)
            ->type_name("N")
            ->check(NumberBetween(min, max))
            ->capture_default_str()
            ->needs(modelOption);
    };
    addModelOption("--saturation", palette.ted.saturation, "chroma amplitude", 0, 100);
    addModelOption("--contrast", palette.ted.contrast, "scales luma and chroma", 0, 3);
    addModelOption("--brightness", palette.ted.brightness, "added to every luma", -100, 100);
    addModelOption("--gamma-in", palette.ted.gammaIn, "the signal's gamma", 1, 4);
    addModelOption("--gamma-out", palette.ted.gammaOut, "the monitor's gamma", 1, 4);
    paletteCommand
        ->add_option("--compare", palette.compare,
                     "Compares two palettes (files or names) in dE00 instead of writing one (not "
                     "with --palette, --format or --model)")
        ->expected(2)
        ->multi_option_policy(CLI::MultiOptionPolicy::Throw)
        ->type_name("A B")
        ->excludes(paletteOption)
        ->excludes(formatOption)
        ->excludes(modelOption);
    AddOutputOption(*paletteCommand, palette.output);
    return paletteCommand;
}

void RunPaletteCommand(const PaletteOptions& options) {
    if (!options.compare.empty()) {
        RefuseOutputOverInput(
            {{"--output", options.output}},
            {{"the palette", Utf8FromPath(PaletteFile(PaletteArgument(options.compare[0]), {}))},
             {"the palette", Utf8FromPath(PaletteFile(PaletteArgument(options.compare[1]), {}))}});
        return RunPaletteComparison(options);
    }
    if (!options.format)
        throw CLI::RequiredError("--format");
    const PaletteFormat format = *options.format;
    if (format == PaletteFormat::Riff || format == PaletteFormat::Act)
        RefuseBinaryOnTerminal(std::string(PaletteFormats()[int(format)].name), options.output);
    if (!options.model) {
        RefuseOutputOverInput({{"--output", options.output}},
                              {{"the palette", Utf8FromPath(PaletteFile(options.palette, {}))}});
        WarnOfDefaultPaletteLayout(options.palette);
    }
    const TPalette palette =
        options.model ? TedModelPalette(options.ted) : LoadChosenPalette(options.palette, {});
    WriteOutput(WritePalette(palette, format), options.output);
}

} // namespace velloran
