#include "export/json_output.h"

#include "core/colour/color_difference.h"
#include "core/palette/code_text.h"
#include "project/color_choice.h"
#include "project/design_choices.h"

#include <cmath>

namespace velloran {

Json StepsJson(const std::vector<GradientStep>& steps, const TPalette& palette) {
    Json entries = Json::array();
    for (const GradientStep& step : steps) {
        Json& entry = entries.emplace_back(Json{{"code", nullptr},
                                                {"stepped", ColorText(step.stepped)},
                                                {"matched", nullptr},
                                                {"dE00", nullptr}});
        if (step.match >= 0) {
            const TColor matched = palette[step.match];
            entry["code"] = CodeText(step.match);
            entry["matched"] = ColorText(matched);
            entry["dE00"] = TwoDecimals(DeltaE00(step.stepped, matched));
        }
    }
    return entries;
}

double TwoDecimals(double dE00) {
    return std::round(dE00 * 100) / 100;
}

Json TableJson(Json ends, int steps, const Project& project) {
    ends["steps"] = steps;
    ends["rule"] = RuleName(project.rule);
    ends["space"] = SpaceName(project.space);
    ends["palette"] = PaletteText(project.palette);
    return ends;
}

std::string JsonText(const Json& json) {
    return json.dump(4, ' ', false, Json::error_handler_t::replace) + '\n';
}

} // namespace velloran
