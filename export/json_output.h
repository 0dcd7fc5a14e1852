#pragma once

#include "core/gradient/gradient_run.h"
#include "project/project.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace velloran {

// Keys in the order they are set.
using Json = nlohmann::ordered_json;

// One object a step: its palette code, stepped and matched colour, and dE00 between the two;
// null code, colour and dE00 where no entry matched.
Json StepsJson(const std::vector<GradientStep>& steps, const TPalette& palette);

// Two decimals: about a tenth of what the eye can just tell apart.
double TwoDecimals(double dE00);

// What a table starts with: its ends as given, then steps, rule, space and palette.
Json TableJson(Json ends, int steps, const Project& project);

// Text that is not UTF-8, such as a file name in another encoding, has U+FFFD for each bad byte.
std::string JsonText(const Json& json);

} // namespace velloran
