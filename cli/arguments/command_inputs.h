#pragma once

#include "cli/commands/commands.h"
#include "cli/output/output_files.h"
#include "export/output_error.h"
#include "export/picture.h"

#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace velloran {

// A palette as the command line names it: empty for the file beside the program.
PaletteChoice PaletteArgument(const std::string& text);

// Throws CLI::ValidationError for a setting given that the format cannot use. A project keeps
// such settings for when its format changes back, so only typed options are checked.
void CheckFormatSettings(const OutputSettings& output);
// Throws CLI::ValidationError when the picture and the text would go to the same place, and
// ExitError when either would overwrite the palette file the command reads (empty: none) or
// binary would go to a terminal. Nothing has been made then.
void CheckOutputFiles(OutputFormat format, const OutputFiles& files,
                      const std::filesystem::path& palette);

// What a table command runs with: the design typed, header its source header, or the project
// the arguments name, its header the command it stands for. Throws Error when the project
// cannot be read.
TableCommand CommandFor(const Project& typed, const TableArguments& arguments,
                        const std::vector<std::string>& header,
                        std::vector<std::string> (*projectHeader)(const Project&));

// An error of the output stage, named as the user gave what makes it: by the options typed, or by
// the project's file (empty: none) and keys.
OutputError Named(const OutputError& error, const std::string& project);

// The text, and the picture, made and written only when one is asked for: both whole, or
// neither.
void WriteResults(const std::string& text, const std::function<Picture()>& picture,
                  const OutputFiles& files);

} // namespace velloran
