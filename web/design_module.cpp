// The page's way into the core: a project's `.velloran` text in, as velloran-cli reads it from a
// file, and what it gives out, as JSON text or a file's bytes. The page's own files (the project,
// and the palette files it names, relative to it) live in the module's file system, in the
// current folder, so that a palette path in a project means what it means to velloran-cli and
// messages name the files as the user does ("bar.velloran: bar.lines: ...").

#include "core/error.h"
#include "core/matching/match_rules.h"
#include "core/palette/named_palettes.h"
#include "core/raster/video_system.h"
#include "export/design_job.h"
#include "export/design_output.h"
#include "export/format_tables.h"
#include "export/json_output.h"
#include "export/project_command.h"
#include "project/design_choices.h"
#include "project/new_design.h"
#include "project/palette_choice.h"
#include "project/project_file.h"
#include "project/stop_lines.h"
#include "project/stop_operations.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace velloran {

namespace {

namespace fs = std::filesystem;
using emscripten::val;

// 0xRRGGBB, as the page's canvas and CSS take a colour.
int Rgb(TColor color) {
    return int(GetR(color)) << 16 | int(GetG(color)) << 8 | int(GetB(color));
}

std::string ErrorJson(const std::string& message) {
    return JsonText({{"error", message}});
}

// A file of the page's: a name relative to the current folder, never leaving it.
fs::path PageFile(const std::string& name) {
    const fs::path path = fs::path(name).lexically_normal();
    if (name.empty() || path.is_absolute() || path.empty() || *path.begin() == "..")
        throw Error(ErrorCode::InvalidFilename, name + ": not a file name the page can keep");
    return path;
}

void Write(const fs::path& path, const std::string& bytes) {
    if (path.has_parent_path())
        fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The project the file holds once it holds this text, and its palette.
struct ReadDesign {
    Project project;
    TPalette palette;
};

ReadDesign Read(const std::string& name, const std::string& text) {
    const fs::path path = PageFile(name);
    Write(path, text);
    ReadDesign read{ReadProjectFile(path), {}};
    read.palette = LoadChosenPalette(read.project.palette, path.parent_path());
    return read;
}

Json ProjectJson(const ReadDesign& read, std::optional<int> index = std::nullopt) {
    Json palette = Json::array();
    for (const TColor color : read.palette)
        palette.push_back(Rgb(color));
    const UsedSettings takes = UsedSettingsOf(read.project.output);
    Json answer{{"text", ProjectText(read.project)},
                {"palette", palette},
                {"stopLines", StopLines(read.project.bar)},
                {"lastStopLine", LastStopLine(read.project.bar)},
                {"takes",
                 {{"label", takes.label},
                  {"align", takes.align},
                  {"segment", takes.segment},
                  {"lower", takes.lower},
                  {"routine", takes.routine},
                  {"placesBar", takes.placesBar}}}};
    if (index)
        answer["index"] = *index;
    return answer;
}

Design DesignNamed(const std::string& design) {
    return design == "fade" ? Design::Fade : Design::Bar;
}

Json BarJson(const Project& project, const BarLines& bar) {
    Json targets = Json::array(), codes = Json::array(), codesB = Json::array(),
         seen = Json::array(), dE00 = Json::array();
    const BarDifferences differences = Differences(bar);
    for (std::size_t i = 0; i < bar.targets.size(); ++i) {
        targets.push_back(Rgb(bar.targets[i]));
        codes.push_back(bar.codes.codes[i]);
        if (!bar.codes.codesB.empty())
            codesB.push_back(bar.codes.codesB[i]);
        seen.push_back(bar.seen[i] ? Json(Rgb(*bar.seen[i])) : Json());
        dE00.push_back(differences.lines[i] ? Json(*differences.lines[i]) : Json());
    }
    return {{"targets", targets},
            {"codes", codes},
            {"codesB", codesB},
            {"seen", seen},
            {"dE00", dE00},
            {"mean", differences.mean ? Json(*differences.mean) : Json()},
            {"max", differences.max ? Json(*differences.max) : Json()},
            {"stopLines", StopLines(project.bar)}};
}

Json FadeJson(const Project& project, const std::vector<std::vector<GradientStep>>& fade) {
    Json matches = Json::array(), targets = Json::array();
    for (const std::vector<GradientStep>& row : fade) {
        Json& rowMatches = matches.emplace_back(Json::array());
        Json& rowTargets = targets.emplace_back(Json::array());
        for (const GradientStep& step : row) {
            rowMatches.push_back(step.match);
            rowTargets.push_back(Rgb(step.stepped));
        }
    }
    return {{"codes", project.fade.codes}, {"matches", matches}, {"targets", targets}};
}

// Text outputs as they are; a file of bytes (bin, prg) is fetched with OutputBytes.
Json OutputJson(const Project& project, const std::string& text) {
    return IsBinary(project.output.format) ? Json{{"binary", true}, {"size", text.size()}}
                                           : Json{{"text", text}};
}

// The job's result, worked out once: the page asks for the output of the same design in other
// formats (the program, the picture), and a dither bar takes a second.
const DesignResult& ResultOf(const DesignJob& job) {
    static PreparedBarPalette prepared;
    static std::optional<DesignResult> last;
    if (!last || !(last->job == job))
        last = velloran::ComputeDesign(job, prepared).value();
    return *last;
}

// Runs what, answering its JSON or, for any failure, {"error": message}.
template <typename What> std::string Answer(What what) {
    try {
        return JsonText(what());
    } catch (const std::exception& e) {
        return ErrorJson(e.what());
    }
}

} // namespace

namespace web {

// Puts a file (a palette the project names) where the page's projects find it.
std::string WritePageFile(const std::string& name, const std::string& bytes) {
    return Answer([&] {
        Write(PageFile(name), bytes);
        return Json::object();
    });
}

// The project as the file would be saved, its palette's 128 colours, where its stops land and
// which output settings its format uses.
std::string ReadProject(const std::string& name, const std::string& text) {
    return Answer([&] { return ProjectJson(Read(name, text)); });
}

// The project with a stop added (at a position, of a colour as a file writes one), moved to a
// position or removed; "index" is where the stop is now.
std::string InsertStop(const std::string& name, const std::string& text, const std::string& color,
                       double position) {
    return Answer([&] {
        ReadDesign read = Read(name, text);
        const int index = velloran::InsertStop(read.project.bar.stops,
                                               {ParseColorChoice(color).value(), position});
        return ProjectJson(read, index);
    });
}

std::string MoveStop(const std::string& name, const std::string& text, int index, double position) {
    return Answer([&] {
        ReadDesign read = Read(name, text);
        return ProjectJson(read, velloran::MoveStop(read.project.bar.stops, index, position));
    });
}

std::string RemoveStop(const std::string& name, const std::string& text, int index) {
    return Answer([&] {
        ReadDesign read = Read(name, text);
        if (!velloran::RemoveStop(read.project.bar.stops, index))
            throw Error(ErrorCode::InvalidOp, "a bar keeps two stops");
        return ProjectJson(read, std::min(index, int(read.project.bar.stops.size()) - 1));
    });
}

// The bar with each line's nearest code, at once: what the page shows until the mode's own.
std::string NearestBar(const std::string& name, const std::string& text) {
    return Answer([&] {
        const ReadDesign read = Read(name, text);
        return BarJson(read.project, velloran::NearestBar(read.project, read.palette));
    });
}

// The bar's targets, as 0xRRGGBB numbers: they depend on its stops, lines, space and palette,
// never on the rule, so the cheapest rule matches them.
std::string BarTargets(const std::string& name, const std::string& text) {
    return Answer([&] {
        ReadDesign read = Read(name, text);
        read.project.bar.mode = BarMode::Nearest;
        read.project.rule = mmKeepTrack;
        Json targets = Json::array();
        for (const TColor target : velloran::NearestBar(read.project, read.palette).targets)
            targets.push_back(Rgb(target));
        return Json{{"targets", targets}};
    });
}

// The bar or the fade ("bar" or "fade") and its output.
std::string ComputeDesign(const std::string& name, const std::string& text,
                          const std::string& design) {
    return Answer([&] {
        const ReadDesign read = Read(name, text);
        const DesignResult& result = ResultOf({DesignNamed(design), read.project, read.palette});
        Json answer = result.job.design == Design::Bar
                          ? Json{{"bar", BarJson(read.project, result.bar)}}
                          : Json{{"fade", FadeJson(read.project, result.fade)}};
        if (result.error.empty())
            answer["output"] = OutputJson(read.project, result.text);
        else
            answer["outputError"] = result.error;
        return answer;
    });
}

// A file of the design's output in a format ("png" for its picture): the bytes, or the reason
// there are none as a string.
val OutputBytes(const std::string& name, const std::string& text, const std::string& design,
                const std::string& format) {
    try {
        const ReadDesign read = Read(name, text);
        const DesignResult& result = ResultOf({DesignNamed(design), read.project, read.palette});
        if (result.job.design == Design::Bar && result.bar.targets.empty())
            return val(result.error);
        Project project = read.project;
        std::string bytes;
        if (format == "png") {
            bytes = PngBytes(DesignPicture(result));
        } else {
            project.output.format = FindFormat(format).value();
            bytes =
                result.job.design == Design::Bar
                    ? BarOutput(project, result.bar, read.palette, BarCommandHeader(project))
                    : FadeOutput(project, result.fade, read.palette, FadeCommandHeader(project));
        }
        return val::global("Uint8Array")
            .new_(emscripten::typed_memory_view(
                bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data())));
    } catch (const std::exception& e) {
        return val(std::string(e.what()));
    }
}

// The shortest position that puts a stop of the project's bar on the line, or null.
std::string PositionOnLine(const std::string& name, const std::string& text, int line) {
    return Answer([&] {
        const std::optional<double> position =
            velloran::PositionOnLine(Read(name, text).project.bar, line);
        return Json{{"position", position ? Json(*position) : Json()}};
    });
}

// The project a new design starts as, as its file is saved.
std::string NewDesignText() {
    return Answer([] { return Json{{"text", ProjectText(NewDesign())}}; });
}

// The names of every choice, in the order they are offered, and why a mode cannot use a rule.
std::string Choices() {
    return Answer([] {
        Json problems = Json::object();
        for (const std::string& mode : BarModeNames())
            for (const std::string& rule : RuleNames())
                problems[mode][rule] =
                    ModeRuleProblem(FindBarMode(mode).value(), FindMatchRule(rule).value());
        Json lastRasterLines = Json::object();
        for (const std::string& name : VideoNames())
            lastRasterLines[name] = FrameOf(FindVideo(name).value()).lines - 1;
        Json palettes = Json::array();
        for (const NamedPalette& palette : NamedPalettes())
            palettes.push_back({{"name", palette.name}, {"description", palette.description}});
        return Json{{"modes", BarModeNames()},
                    {"rules", RuleNames()},
                    {"spaces", SpaceNames()},
                    {"layouts", LayoutNames()},
                    {"formats", FormatNames()},
                    {"videos", VideoNames()},
                    {"lastRasterLines", lastRasterLines},
                    {"palettes", palettes},
                    {"ruleProblems", problems}};
    });
}

} // namespace web

} // namespace velloran

EMSCRIPTEN_BINDINGS(velloran) {
    using namespace velloran::web;
    emscripten::function("writePageFile", &WritePageFile);
    emscripten::function("readProject", &ReadProject);
    emscripten::function("insertStop", &InsertStop);
    emscripten::function("moveStop", &MoveStop);
    emscripten::function("removeStop", &RemoveStop);
    emscripten::function("nearestBar", &NearestBar);
    emscripten::function("barTargets", &BarTargets);
    emscripten::function("computeDesign", &ComputeDesign);
    emscripten::function("outputBytes", &OutputBytes);
    emscripten::function("positionOnLine", &PositionOnLine);
    emscripten::function("choices", &Choices);
    emscripten::function("newDesign", &NewDesignText);
}
