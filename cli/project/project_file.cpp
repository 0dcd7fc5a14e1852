#include "cli/project/project_file.h"

#include "cli/arguments/bar_mode_arguments.h"
#include "cli/arguments/color_argument.h"
#include "cli/arguments/command_inputs.h"
#include "cli/arguments/label_check.h"
#include "cli/arguments/names_of.h"
#include "core/error.h"
#include "core/palette/named_palettes.h"
#include "core/palette/palette_file.h"
#include "core/utf8_path.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

namespace velloran {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t MaxProjectBytes = 1 << 20;

Json OrNull(const std::string& text) {
    return text.empty() ? Json(nullptr) : Json(text);
}

// Reads the keys of one JSON object into a project, naming each key by its path in messages.
class ObjectReader {
public:
    ObjectReader(const std::string& file, const Json& object, std::string path)
        : file_(file), object_(object), path_(std::move(path)) {
        if (!object_.is_object())
            Fail(path_.substr(0, path_.size() - 1) + ": expected an object");
    }

    // Keys the project does not know are refused, so that a misspelt key is not silently lost.
    void OnlyKeys(const std::set<std::string>& known) const {
        for (const auto& [key, value] : object_.items())
            if (!known.contains(key))
                Fail(Name(key) + ": unknown key");
    }

    const Json* Find(const std::string& key) const {
        const auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    void Whole(const std::string& key, int low, int high, int& value) const {
        const Json* json = Find(key);
        if (!json)
            return;
        if (!json->is_number_integer())
            Fail(Name(key) + ": expected a whole number " + Range(low, high));
        const auto number = json->get<long long>();
        if (number < low || number > high)
            Fail(Name(key) + ": " + std::to_string(number) + " is outside " + Range(low, high));
        value = static_cast<int>(number);
    }

    void Flag(const std::string& key, bool& value) const {
        if (const Json* json = Find(key)) {
            if (!json->is_boolean())
                Fail(Name(key) + ": expected true or false");
            value = json->get<bool>();
        }
    }

    // A text that must pass check; null stands for the empty text where nullable.
    template <typename Check>
    void Text(const std::string& key, bool nullable, const std::string& what, Check check,
              std::string& value) const {
        const Json* json = Find(key);
        if (!json || (nullable && json->is_null())) {
            if (json)
                value.clear();
            return;
        }
        if (!json->is_string())
            Fail(Name(key) + ": expected " + what);
        const auto text = json->get<std::string>();
        if (!check(text))
            Fail(Name(key) + ": '" + text + "' is not " + what);
        value = text;
    }

    void Choice(const std::string& key, const std::vector<std::string>& names,
                std::string& value) const {
        Text(
            key, false, "one of " + CommaList(names),
            [&](const std::string& text) {
                return std::find(names.begin(), names.end(), text) != names.end();
            },
            value);
    }

    // Empty for the command's own label.
    void Label(const std::string& key, std::string& value) const {
        const Json* json = Find(key);
        if (!json)
            return;
        if (!json->is_string())
            Fail(Name(key) + ": expected a label");
        const auto text = json->get<std::string>();
        if (const std::string problem = text.empty() ? "" : LabelProblem(text); !problem.empty())
            Fail(Name(key) + ": " + problem);
        value = text;
    }

    void Color(const std::string& key, bool nullable, std::string& value) const {
        Text(
            key, nullable, "a palette code 00-7F or a colour #RRGGBB",
            [](const std::string& text) { return ParseColorArgument(text).has_value(); }, value);
    }

    std::string Name(const std::string& key) const { return path_ + key; }

    [[noreturn]] void Fail(const std::string& message) const {
        throw Error(ErrorCode::InvalidOp, file_ + ": " + message);
    }

private:
    static std::string Range(int low, int high) {
        return std::to_string(low) + "-" + std::to_string(high);
    }

    const std::string& file_;
    const Json& object_;
    std::string path_;
};

void ReadStops(const std::string& file, const ObjectReader& bar, Project& project) {
    const Json* stops = bar.Find("stops");
    if (!stops)
        return;
    if (!stops->is_array() || stops->size() < 2)
        bar.Fail(bar.Name("stops") + ": expected a list of two or more stops");
    project.stops.clear();
    for (std::size_t i = 0; i < stops->size(); ++i) {
        const std::string name = bar.Name("stops[" + std::to_string(i) + "].");
        const ObjectReader reader(file, (*stops)[i], name);
        reader.OnlyKeys({"color", "position"});
        ProjectStop& read = project.stops.emplace_back();
        const Json* position = reader.Find("position");
        if (!reader.Find("color") || !position)
            bar.Fail(name.substr(0, name.size() - 1) + ": needs a color and a position");
        reader.Color("color", false, read.color);
        if (!position->is_number() || position->get<double>() < 0 || position->get<double>() > 100)
            bar.Fail(name + "position: expected a number 0-100");
        read.position = position->get<double>();
    }
}

} // namespace

std::string ProjectText(const Project& project) {
    Json stops = Json::array();
    for (const ProjectStop& stop : project.stops)
        stops.push_back({{"color", stop.color}, {"position", stop.position}});
    const Json json = {
        {"bar",
         {{"stops", stops},
          {"mirror", project.mirror},
          {"lines", project.lines},
          {"mode", project.mode},
          {"flicker", project.flicker},
          {"above", OrNull(project.above)}}},
        {"fade",
         {{"codes", project.fadeCodes},
          {"to", project.fadeTo},
          {"steps", project.fadeSteps},
          {"layout", project.fadeLayout},
          {"keepHue", project.fadeKeepHue}}},
        {"rule", project.rule},
        {"space", project.space},
        {"palette", OrNull(project.palette)},
        {"output",
         {{"format", project.format},
          {"label", project.label},
          {"align", project.align},
          {"segment", project.segment},
          {"lower", project.lower}}},
    };
    return json.dump(4) + '\n';
}

Project ReadProjectFile(const std::filesystem::path& path) {
    const std::string file = path.string();
    std::string bytes;
    try {
        bytes = ReadFileBytes(path, MaxProjectBytes + 1);
    } catch (const Error& e) {
        throw Error(e.code(), file + ": " + e.what());
    }
    if (bytes.size() > MaxProjectBytes)
        throw Error(ErrorCode::InvalidOp, file + ": larger than 1 MiB; not a project");
    const Json json = Json::parse(bytes, nullptr, false);
    if (json.is_discarded())
        throw Error(ErrorCode::InvalidOp, file + ": not a project: not JSON");
    if (!json.is_object())
        throw Error(ErrorCode::InvalidOp, file + ": not a project: expected a JSON object");

    Project project;
    const ObjectReader top(file, json, "");
    top.OnlyKeys({"bar", "fade", "rule", "space", "palette", "output"});
    if (const Json* barJson = top.Find("bar")) {
        const ObjectReader bar(file, *barJson, "bar.");
        bar.OnlyKeys({"stops", "mirror", "lines", "mode", "flicker", "above"});
        ReadStops(file, bar, project);
        bar.Flag("mirror", project.mirror);
        bar.Whole("lines", 2, 401, project.lines);
        bar.Choice("mode", BarModeNames(), project.mode);
        bar.Whole("flicker", 0, 255, project.flicker);
        bar.Color("above", true, project.above);
    }
    if (const Json* fadeJson = top.Find("fade")) {
        const ObjectReader fade(file, *fadeJson, "fade.");
        fade.OnlyKeys({"codes", "to", "steps", "layout", "keepHue"});
        fade.Text(
            "codes", false, "a list of codes 00-7F and ranges such as 00-0F,71",
            [](const std::string& text) { return ParseCodeList(text).has_value(); },
            project.fadeCodes);
        fade.Color("to", false, project.fadeTo);
        fade.Whole("steps", 2, 401, project.fadeSteps);
        fade.Choice("layout", LayoutNames(), project.fadeLayout);
        fade.Flag("keepHue", project.fadeKeepHue);
    }
    top.Choice("rule", RuleNames(), project.rule);
    top.Choice("space", SpaceNames(), project.space);
    top.Text(
        "palette", true, "a palette file", [](const std::string&) { return true; },
        project.palette);
    if (const Json* outputJson = top.Find("output")) {
        const ObjectReader output(file, *outputJson, "output.");
        output.OnlyKeys({"format", "label", "align", "segment", "lower"});
        output.Choice("format", FormatNames(), project.format);
        output.Label("label", project.label);
        output.Flag("align", project.align);
        output.Text(
            "segment", false, "a segment name: a letter or _, then letters, digits or _",
            [](const std::string& text) { return text.empty() || IsName(text); }, project.segment);
        output.Flag("lower", project.lower);
    }
    if (!project.palette.empty()) {
        const std::filesystem::path file =
            std::filesystem::absolute(path).parent_path() / PathFromUtf8(project.palette);
        if (!FindNamedPalette(project.palette) || std::filesystem::is_regular_file(file))
            project.palette = Utf8FromPath(file.lexically_normal());
        try {
            ChosenPalette(project.palette);
        } catch (const Error& e) {
            top.Fail("palette: " + std::string(e.what()));
        }
    }
    return project;
}

} // namespace velloran
