#pragma once

#include "project/project.h"

#include <filesystem>
#include <string>

namespace velloran {

// The project as a `.velloran` file's JSON text. Stops are written with the positions the bar
// gives them.
std::string ProjectText(const Project& project);

// Reads a project. A palette is named as the file names it: a file's path stays relative to the
// project's folder, where LoadChosenPalette then finds it; the palette is read to check it.
// Throws Error with a message that starts with the file's name and names the key that is wrong,
// for example "bar.velloran: bar.lines: 500 is outside 2-401".
Project ReadProjectFile(const std::filesystem::path& path);

} // namespace velloran
