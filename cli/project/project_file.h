#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velloran {

// A stop of a bar: a colour as the command line takes it ("3A" or "#RRGGBB") at a position in
// percent of the bar.
struct ProjectStop {
    std::string color;
    double position = 0;

    bool operator==(const ProjectStop&) const = default;
};

// Every input of a bar and of a fade table, as a `.velloran` file keeps them. The values are
// those the command line takes; a project read from a file holds only valid ones.
struct Project {
    // Texts first, then numbers, then flags: no padding between them.
    std::vector<ProjectStop> stops{{"06", 0}, {"71", 100}};
    std::string mode = "nearest";
    std::string above; // empty: line 0 shows unmixed
    std::string rule = "keep-track";
    std::string space = "exact";
    std::string palette; // empty: the shipped palette; else a named palette or a file
    std::string format = "line";
    std::string label;
    std::string segment;
    std::string fadeCodes = "00-7F";
    std::string fadeTo = "00";
    std::string fadeLayout = "by-step";
    int lines = 16;
    int flicker = 32;
    int fadeSteps = 8;
    bool mirror = false;
    bool align = false;
    bool lower = false;
    bool fadeKeepHue = false;

    bool operator==(const Project&) const = default;
};

// The project as the file's JSON text.
std::string ProjectText(const Project& project);

// Reads a project. A palette file's path is taken relative to the project's folder and made
// absolute, so that the project gives the same output from any folder; a named palette's name
// stays a name unless the folder holds a regular file of that name. Throws Error with
// a message that starts with the file's name and says what is wrong, for example
// "bar.velloran: lines: 500 is outside 2-401".
Project ReadProjectFile(const std::filesystem::path& path);

} // namespace velloran
