#include "cli/arguments/command_inputs.h"

#include "cli/output/terminal_output.h"
#include "core/utf8_path.h"
#include "export/format_tables.h"
#include "project/design_choices.h"

#include <CLI/CLI.hpp>

namespace velloran {

namespace {

bool SamePlace(const std::string& a, const std::string& b) {
    if (IsStandardOutput(a) || IsStandardOutput(b))
        return IsStandardOutput(a) && IsStandardOutput(b);
    std::error_code error;
    const auto resolved = [&](const std::string& path) {
        return std::filesystem::weakly_canonical(
            std::filesystem::absolute(PathFromUtf8(path), error), error);
    };
    return resolved(a) == resolved(b) ||
           std::filesystem::equivalent(PathFromUtf8(a), PathFromUtf8(b), error);
}

} // namespace

PaletteChoice PaletteArgument(const std::string& text) {
    return text.empty() ? PaletteChoice{} : ChoosePalette(text, {});
}

void CheckFormatSettings(const OutputSettings& output) {
    const FormatTakes takes = TakesOf(output.format);
    const auto refuse = [&](const char* option, const std::string& what) {
        throw CLI::ValidationError(option, "the " + std::string(FormatName(output.format)) +
                                               " format " + what);
    };
    if (!output.label.empty() && !takes.label)
        refuse("--label", "has no labels");
    if (output.align && !takes.align)
        refuse("--align", "has no alignment directive");
    if (!output.segment.empty() && !takes.segment)
        refuse("--segment", "has no segments");
    if (output.lower && !takes.lower)
        refuse("--lower", "writes no hex digits");
}

void CheckOutputFiles(OutputFormat format, const OutputFiles& files) {
    if (!files.png.empty() && SamePlace(files.png, files.output))
        throw CLI::ValidationError("--png", "the picture and the table would go to the same place");
    if (format == OutputFormat::Bin)
        RefuseBinaryOnTerminal(std::string(FormatName(format)), files.output);
}

void WriteResults(const DesignOutput& output, const OutputFiles& files) {
    const std::string picture = files.png.empty() ? std::string() : PngBytes(output.picture);
    const Output outputs[] = {{output.text, files.output}, {picture, files.png}};
    WriteOutputs(std::span(outputs).first(files.png.empty() ? 1 : 2));
}

} // namespace velloran
