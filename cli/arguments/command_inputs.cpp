#include "cli/arguments/command_inputs.h"

#include "cli/output/output_places.h"
#include "cli/output/terminal_output.h"
#include "core/utf8_path.h"
#include "export/format_tables.h"
#include "project/design_choices.h"
#include "project/names_of.h"
#include "project/project_file.h"

#include <CLI/CLI.hpp>

namespace velloran {

PaletteChoice PaletteArgument(const std::string& text) {
    return text.empty() ? PaletteChoice{} : ChoosePalette(text, {});
}

void CheckFormatSettings(const OutputSettings& output) {
    const UsedSettings takes = UsedSettingsOf(output);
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

TableCommand CommandFor(const Project& typed, const TableArguments& arguments,
                        const std::vector<std::string>& header,
                        std::vector<std::string> (*projectHeader)(const Project&)) {
    const OutputFiles& files = arguments.files;
    const std::string& project = arguments.projectFile;
    if (project.empty())
        return {typed, {}, header, files};
    RefuseOutputOverInput({{"--output", files.output}, {"--png", files.png}},
                          {{"the project", project}});
    const std::filesystem::path path = PathFromUtf8(project);
    Project read = ReadProjectFile(path);
    std::vector<std::string> made = projectHeader(read);
    return {std::move(read), path.parent_path(), std::move(made), files};
}

OutputError Named(const OutputError& error, const std::string& project) {
    using Setting = OutputError::Setting;
    const auto name = [&](Setting setting) {
        switch (setting) {
        case Setting::RasterLine:
            return project.empty() ? "--raster-line" : "output.rasterLine";
        case Setting::Lines:
            return project.empty() ? "--steps" : "bar.lines";
        case Setting::Format:
            break;
        }
        return project.empty() ? "--format" : "output.format";
    };
    std::string named = project.empty() ? "" : project + ": ";
    for (std::size_t i = 0; i < error.settings().size(); ++i)
        named += (i == 0 ? "" : ", ") + std::string(name(error.settings()[i]));
    if (!error.settings().empty())
        named += ": ";
    return {error.kind(), named + error.what(), error.settings()};
}

} // namespace velloran
