#include "cli/arguments/command_inputs.h"

#include "cli/output/output_places.h"
#include "cli/output/terminal_output.h"
#include "core/utf8_path.h"
#include "export/format_tables.h"
#include "project/design_choices.h"
#include "project/names_of.h"

#include <CLI/CLI.hpp>

namespace velloran {

PaletteChoice PaletteArgument(const std::string& text) {
    return text.empty() ? PaletteChoice{} : ChoosePalette(text, {});
}

void CheckFormatSettings(const OutputSettings& output) {
    const FormatTakes takes = TakesOf(output);
    const auto refuse = [&](const char* option, const std::string& what) {
        throw CLI::ValidationError(option, "the " + std::string(FormatName(output.format)) +
                                               " format " + what);
    };
    if (!output.label.empty() && !takes.label)
        refuse("--label", "has no labels");
    if (output.routine && !takes.routine)
        refuse("--routine",
               "writes no raster routine source; " + CommaList(RoutineFormatNames()) + " do");
    if (output.align && output.routine && takes.routine)
        throw CLI::ValidationError("--align",
                                   "the raster routine's tables need no page of their own");
    if (output.align && !takes.align)
        refuse("--align", "has no alignment directive");
    if (!output.segment.empty() && !takes.segment)
        refuse("--segment", "has no segments");
    if (output.lower && !takes.lower)
        refuse("--lower", "writes no hex digits");
}

void CheckOutputFiles(OutputFormat format, const OutputFiles& files,
                      const std::filesystem::path& palette) {
    if (!files.png.empty() && SamePlace(files.png, files.output))
        throw CLI::ValidationError("--png", "the picture and the table would go to the same place");
    RefuseOutputOverInput({{"--output", files.output}, {"--png", files.png}},
                          {{"the palette", Utf8FromPath(palette)}});
    if (IsBinary(format))
        RefuseBinaryOnTerminal(std::string(FormatName(format)), files.output);
    RefusePictureOnTerminal(files.png);
}

void WriteResults(const std::string& text, const std::function<Picture()>& picture,
                  const OutputFiles& files) {
    const std::string png = files.png.empty() ? std::string() : PngBytes(picture());
    const Output outputs[] = {{text, files.output}, {png, files.png}};
    WriteOutputs(std::span(outputs).first(files.png.empty() ? 1 : 2));
}

} // namespace velloran
