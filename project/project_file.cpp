#include "project/project_file.h"

#include "core/error.h"
#include "core/matching/match_rules.h"
#include "core/palette/code_text.h"
#include "core/palette/palette_file.h"
#include "core/raster/video_system.h"
#include "core/utf8_path.h"
#include "project/design_choices.h"
#include "project/label_check.h"
#include "project/names_of.h"
#include "project/repeated_key_watch.h"
#include "project/stop_operations.h"

#include <nlohmann/json.hpp>
#include <set>

namespace velloran {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t MaxProjectBytes = 1 << 20;

// Reads the keys of one JSON object, naming each key by its path in messages.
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

    void ReadInt(const std::string& key, int low, int high, int& value) const {
        const Json* json = Find(key);
        if (!json)
            return;
        if (!json->is_number_integer())
            Fail(Name(key) + ": expected a whole number " + Range(low, high));
        // Read as written: a number too large for a long long would come back wrapped.
        const bool inRange =
            (!json->is_number_unsigned() ||
             json->get<unsigned long long>() <= static_cast<unsigned long long>(high)) &&
            json->get<long long>() >= low && json->get<long long>() <= high;
        if (!inRange)
            Fail(Name(key) + ": " + json->dump() + " is outside " + Range(low, high));
        value = json->get<int>();
    }

    void ReadSteps(const std::string& key, StepCount& value) const {
        int count = value;
        ReadInt(key, StepCount::Least, StepCount::Most, count);
        value = count;
    }

    void ReadBool(const std::string& key, bool& value) const {
        if (const Json* json = Find(key)) {
            if (!json->is_boolean())
                Fail(Name(key) + ": expected true or false");
            value = json->get<bool>();
        }
    }

    // A text read by parse, which gives nullopt for a text that is not what.
    template <typename Value, typename Parse>
    void ReadParsed(const std::string& key, const std::string& what, Parse parse,
                    Value& value) const {
        const Json* json = Find(key);
        if (!json)
            return;
        if (!json->is_string())
            Fail(Name(key) + ": expected " + what);
        const auto text = json->get<std::string>();
        const auto parsed = parse(text);
        if (!parsed)
            Fail(Name(key) + ": '" + text + "' is not " + what);
        value = *parsed;
    }

    template <typename Value, typename Find>
    void ReadChoice(const std::string& key, const std::vector<std::string>& names, Find find,
                    Value& value) const {
        ReadParsed(key, "one of " + CommaList(names), find, value);
    }

    void ReadColor(const std::string& key, ColorChoice& value) const {
        ReadParsed(key, "a palette code 00-7F or a colour #RRGGBB", ParseColorChoice, value);
    }

    // A name checked by problem, which says what is wrong with it; empty is allowed.
    template <typename Problem>
    void ReadName(const std::string& key, Problem problem, std::string& value) const {
        const Json* json = Find(key);
        if (!json)
            return;
        if (!json->is_string())
            Fail(Name(key) + ": expected a name");
        const auto text = json->get<std::string>();
        if (const std::string why = text.empty() ? "" : problem(text); !why.empty())
            Fail(Name(key) + ": " + why);
        value = text;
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

void ReadStops(const std::string& file, const ObjectReader& bar, BarDesign& design) {
    const Json* stops = bar.Find("stops");
    if (!stops)
        return;
    if (!stops->is_array() || stops->size() < 2)
        bar.Fail(bar.Name("stops") + ": expected a list of two or more stops");
    std::vector<BarStop> readStops;
    for (std::size_t i = 0; i < stops->size(); ++i) {
        const std::string name = bar.Name("stops[" + std::to_string(i) + "].");
        const ObjectReader reader(file, (*stops)[i], name);
        reader.OnlyKeys({"color", "position"});
        BarStop& read = readStops.emplace_back();
        const Json* position = reader.Find("position");
        if (!reader.Find("color") || !position)
            bar.Fail(name.substr(0, name.size() - 1) + ": needs a color and a position");
        reader.ReadColor("color", read.color);
        if (!position->is_number() || position->get<double>() < 0 || position->get<double>() > 100)
            bar.Fail(name + "position: expected a number 0-100");
        read.position = position->get<double>();
    }
    design.stops = BarStops::From(std::move(readStops)).value();
}

void ReadBar(const std::string& file, const ObjectReader& top, BarDesign& bar) {
    const Json* json = top.Find("bar");
    if (!json)
        return;
    const ObjectReader reader(file, *json, "bar.");
    reader.OnlyKeys({"stops", "mirror", "lines", "mode", "flicker", "above"});
    ReadStops(file, reader, bar);
    reader.ReadBool("mirror", bar.mirror);
    reader.ReadSteps("lines", bar.lines);
    reader.ReadChoice("mode", BarModeNames(), FindBarMode, bar.mode);
    reader.ReadInt("flicker", 0, 255, bar.flicker);
    if (const Json* above = reader.Find("above"); above && above->is_null())
        bar.above.reset();
    else if (above)
        reader.ReadColor("above", bar.above.emplace());
}

void ReadFade(const std::string& file, const ObjectReader& top, FadeDesign& fade) {
    const Json* json = top.Find("fade");
    if (!json)
        return;
    const ObjectReader reader(file, *json, "fade.");
    reader.OnlyKeys({"codes", "to", "steps", "layout", "keepHue"});
    if (const Json* codes = reader.Find("codes")) {
        if (!codes->is_string())
            reader.Fail(reader.Name("codes") + ": expected a list of codes such as 00-0F,71");
        auto parsed = ParseCodeList(codes->get<std::string>());
        if (const auto* problem = std::get_if<std::string>(&parsed))
            reader.Fail(reader.Name("codes") + ": " + *problem);
        fade.codes = std::get<std::vector<int>>(std::move(parsed));
    }
    reader.ReadColor("to", fade.to);
    reader.ReadSteps("steps", fade.steps);
    reader.ReadChoice("layout", LayoutNames(), FindLayout, fade.layout);
    reader.ReadBool("keepHue", fade.keepHue);
}

void ReadOutput(const std::string& file, const ObjectReader& top, OutputSettings& output) {
    const Json* json = top.Find("output");
    if (!json)
        return;
    const ObjectReader reader(file, *json, "output.");
    reader.OnlyKeys(
        {"format", "label", "align", "segment", "lower", "routine", "rasterLine", "outside",
         "video"});
    reader.ReadChoice("format", FormatNames(), FindFormat, output.format);
    reader.ReadName("label", LabelProblem, output.label);
    reader.ReadBool("align", output.align);
    reader.ReadName("segment", SegmentProblem, output.segment);
    reader.ReadBool("lower", output.lower);
    reader.ReadBool("routine", output.routine);
    // Before the raster line, whose range is the system's.
    reader.ReadChoice("video", VideoNames(), FindVideo, output.video);
    if (const Json* line = reader.Find("rasterLine"); line && line->is_null())
        output.rasterLine.reset();
    else if (line)
        reader.ReadInt("rasterLine", 0, FrameOf(output.video).lines - 1,
                       output.rasterLine.emplace());
    reader.ReadParsed("outside", "a palette code 00-7F", ParseCode, output.outside);
}

void ReadPaletteChoice(const std::filesystem::path& path, const ObjectReader& top,
                       PaletteChoice& palette) {
    const Json* json = top.Find("palette");
    if (!json || json->is_null())
        return;
    if (!json->is_string() || json->get<std::string>().empty())
        top.Fail("palette: expected a palette file or name, or null for the palette beside the "
                 "program");
    const std::filesystem::path folder = path.parent_path();
    palette = ChoosePalette(json->get<std::string>(), folder);
    try {
        LoadChosenPalette(palette, folder);
    } catch (const Error& e) {
        top.Fail("palette: " + std::string(e.what()));
    }
}

Json OrNull(const std::optional<ColorChoice>& color) {
    return color ? Json(ColorChoiceText(*color)) : Json(nullptr);
}

} // namespace

std::string ProjectText(const Project& project) {
    BarStops placed = project.bar.stops;
    PlaceStops(placed);
    Json stops = Json::array();
    for (const BarStop& stop : placed)
        stops.push_back(
            {{"color", ColorChoiceText(stop.color)}, {"position", stop.position.value()}});
    const auto name = [](std::string_view text) {
        return std::string(text);
    };
    const Json json = {
        {"bar",
         {{"stops", stops},
          {"mirror", project.bar.mirror},
          {"lines", int(project.bar.lines)},
          {"mode", name(BarModeName(project.bar.mode))},
          {"flicker", project.bar.flicker},
          {"above", OrNull(project.bar.above)}}},
        {"fade",
         {{"codes", CodeListText(project.fade.codes)},
          {"to", ColorChoiceText(project.fade.to)},
          {"steps", int(project.fade.steps)},
          {"layout", name(LayoutName(project.fade.layout))},
          {"keepHue", project.fade.keepHue}}},
        {"rule", name(RuleName(project.rule))},
        {"space", name(SpaceName(project.space))},
        {"palette", project.palette.kind == PaletteChoice::Kind::Beside
                        ? Json(nullptr)
                        : Json(project.palette.text)},
        {"output",
         {{"format", name(FormatName(project.output.format))},
          {"label", project.output.label},
          {"align", project.output.align},
          {"segment", project.output.segment},
          {"lower", project.output.lower},
          {"routine", project.output.routine},
          {"rasterLine",
           project.output.rasterLine ? Json(*project.output.rasterLine) : Json(nullptr)},
          {"outside", CodeText(project.output.outside)},
          {"video", name(VideoName(project.output.video))}}},
    };
    return json.dump(4) + '\n';
}

Project ReadProjectFile(const std::filesystem::path& path) {
    const std::string file = Utf8FromPath(path);
    std::string bytes;
    try {
        bytes = ReadFileBytes(path, MaxProjectBytes + 1);
    } catch (const Error& e) {
        throw Error(e.code(), file + ": " + e.what());
    }
    if (bytes.size() > MaxProjectBytes)
        throw Error(ErrorCode::InvalidOp, file + ": larger than 1 MiB; not a project");
    RepeatedKeyWatch watch;
    const Json json = Json::parse(bytes, std::ref(watch), false);
    if (json.is_discarded())
        throw Error(ErrorCode::InvalidOp, file + ": not a project: not JSON");
    if (!json.is_object())
        throw Error(ErrorCode::InvalidOp, file + ": not a project: expected a JSON object");
    if (!watch.FirstRepeated().empty())
        throw Error(ErrorCode::InvalidOp, file + ": " + watch.FirstRepeated() + ": given twice");

    Project project;
    const ObjectReader top(file, json, "");
    top.OnlyKeys({"bar", "fade", "rule", "space", "palette", "output"});
    ReadBar(file, top, project.bar);
    ReadFade(file, top, project.fade);
    // Lambdas, not the functions' addresses: where their optional results are incomplete types
    // here, WebAssembly's linker gives the calls the wrong signature.
    top.ReadChoice(
        "rule", RuleNames(), [](std::string_view n) { return FindMatchRule(n); }, project.rule);
    top.ReadChoice(
        "space", SpaceNames(), [](std::string_view n) { return FindSpace(n); }, project.space);
    ReadOutput(file, top, project.output);
    if (const std::string problem = ModeRuleProblem(project.bar.mode, project.rule);
        !problem.empty())
        top.Fail("rule: " + problem);
    ReadPaletteChoice(path, top, project.palette);
    return project;
}

} // namespace velloran
