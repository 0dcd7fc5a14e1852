#include "project/design_choices.h"

#include "core/matching/match_rules.h"
#include "project/names_of.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velloran {

namespace {

template <typename Value> using Names = std::pair<std::string_view, Value>;

constexpr std::array<Names<BarMode>, 4> Modes{{
    {"nearest", BarMode::Nearest},
    {"pal", BarMode::Pal},
    {"interlace", BarMode::Interlace},
    {"dither", BarMode::Dither},
}};

constexpr std::array<Names<Interpolation>, 2> Spaces{{
    {"exact", Interpolation::Exact},
    {"oklab", Interpolation::Oklab},
}};

constexpr std::array<Names<FadeLayout>, 2> Layouts{{
    {"by-step", FadeLayout::ByStep},
    {"by-colour", FadeLayout::ByColour},
}};

constexpr std::array<Names<OutputFormat>, 12> Formats{{
    {"line", OutputFormat::Line},
    {"commas", OutputFormat::Commas},
    {"acme", OutputFormat::Acme},
    {"ca65", OutputFormat::Ca65},
    {"kickass", OutputFormat::Kickass},
    {"64tass", OutputFormat::Tass64},
    {"dasm", OutputFormat::Dasm},
    {"c", OutputFormat::C},
    {"bin", OutputFormat::Bin},
    {"prg", OutputFormat::Prg},
    {"preview", OutputFormat::Preview},
    {"json", OutputFormat::Json},
}};

constexpr std::array<Names<VideoSystem>, 2> Videos{{
    {"pal", VideoSystem::Pal},
    {"ntsc", VideoSystem::Ntsc},
}};

template <typename Table> std::vector<std::string> AllNames(const Table& table) {
    return NamesOf(table, [](const auto& entry) { return entry.first; });
}

template <typename Table, typename Value> std::string_view NameIn(const Table& table, Value value) {
    return std::find_if(table.begin(), table.end(),
                        [&](const auto& entry) { return entry.second == value; })
        ->first;
}

template <typename Table>
auto FindIn(const Table& table, std::string_view name)
    -> std::optional<typename Table::value_type::second_type> {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const auto& entry) { return entry.first == name; });
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

} // namespace

std::vector<std::string> BarModeNames() {
    return AllNames(Modes);
}

std::string_view BarModeName(BarMode mode) {
    return NameIn(Modes, mode);
}

std::optional<BarMode> FindBarMode(std::string_view name) {
    return FindIn(Modes, name);
}

std::vector<std::string> RuleNames() {
    return NamesOf(MatchRules(), &MatchRuleInfo::name);
}

std::string_view RuleName(MatchMethod rule) {
    return MatchRules()[rule].name;
}

std::vector<std::string> SpaceNames() {
    return AllNames(Spaces);
}

std::string_view SpaceName(Interpolation space) {
    return NameIn(Spaces, space);
}

std::optional<Interpolation> FindSpace(std::string_view name) {
    return FindIn(Spaces, name);
}

std::vector<std::string> LayoutNames() {
    return AllNames(Layouts);
}

std::string_view LayoutName(FadeLayout layout) {
    return NameIn(Layouts, layout);
}

std::optional<FadeLayout> FindLayout(std::string_view name) {
    return FindIn(Layouts, name);
}

std::vector<std::string> FormatNames() {
    return AllNames(Formats);
}

std::string_view FormatName(OutputFormat format) {
    return NameIn(Formats, format);
}

std::optional<OutputFormat> FindFormat(std::string_view name) {
    return FindIn(Formats, name);
}

std::vector<std::string> VideoNames() {
    return AllNames(Videos);
}

std::string_view VideoName(VideoSystem video) {
    return NameIn(Videos, video);
}

std::optional<VideoSystem> FindVideo(std::string_view name) {
    return FindIn(Videos, name);
}

std::string ModeRuleProblem(BarMode mode, MatchMethod rule) {
    if (mode == BarMode::Nearest || RuleWorksInModes(rule))
        return {};
    std::vector<std::string_view> names;
    for (const MatchRuleInfo& info : MatchRules())
        if (RuleWorksInModes(info.method))
            names.push_back(info.name);
    // "a, b and c"
    std::string them;
    for (std::size_t i = 0; i < names.size(); ++i)
        (them += i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") += names[i];
    return "the " + std::string(BarModeName(mode)) + " mode cannot use " +
           std::string(RuleName(rule)) + "; it can use " + them;
}

} // namespace velloran
