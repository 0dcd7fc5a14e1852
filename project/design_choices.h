#pragma once

#include "project/project.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velloran {

// The names a person types or a file holds for each choice of a design, in the order they are
// offered; Find gives nullopt for any other text.
std::vector<std::string> BarModeNames();
std::string_view BarModeName(BarMode mode);
std::optional<BarMode> FindBarMode(std::string_view name);

std::vector<std::string> RuleNames();
std::string_view RuleName(MatchMethod rule);

std::vector<std::string> SpaceNames();
std::string_view SpaceName(Interpolation space);
std::optional<Interpolation> FindSpace(std::string_view name);

std::vector<std::string> LayoutNames();
std::string_view LayoutName(FadeLayout layout);
std::optional<FadeLayout> FindLayout(std::string_view name);

// The source formats, then bin, prg, preview and json.
std::vector<std::string> FormatNames();
std::string_view FormatName(OutputFormat format);
std::optional<OutputFormat> FindFormat(std::string_view name);

std::vector<std::string> VideoNames();
std::string_view VideoName(VideoSystem video);
std::optional<VideoSystem> FindVideo(std::string_view name);

// Why the mode cannot use the rule ("the pal mode cannot use luminance; it can use ..."), or
// empty when it can. Each face names the field itself.
std::string ModeRuleProblem(BarMode mode, MatchMethod rule);

} // namespace velloran
