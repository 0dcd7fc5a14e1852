#include "export/bar_json.h"

#include "core/palette/code_text.h"
#include "project/color_choice.h"

#include <optional>

namespace velloran {

namespace {

Json CodeJson(int code) {
    return code >= 0 ? Json(CodeText(code)) : Json();
}

Json ColorJson(int code, const TPalette& palette) {
    return code >= 0 ? Json(ColorText(palette[code])) : Json();
}

} // namespace

Json BarEntriesJson(const BarLines& bar, const TPalette& palette) {
    const bool interlaced = !bar.codes.codesB.empty();
    const BarDifferences differences = Differences(bar);
    Json entries = Json::array();
    for (std::size_t i = 0; i < bar.targets.size(); ++i) {
        const int code = bar.codes.codes[i];
        Json& entry = entries.emplace_back(Json::object());
        entry["code"] = CodeJson(code);
        if (interlaced)
            entry["codeB"] = CodeJson(bar.codes.codesB[i]);
        entry["stepped"] = ColorText(bar.targets[i]);
        entry["matched"] = ColorJson(code, palette);
        if (interlaced)
            entry["matchedB"] = ColorJson(bar.codes.codesB[i], palette);
        const std::optional<TColor> seen = bar.seen[i];
        entry["seen"] = seen ? Json(ColorText(*seen)) : Json();
        entry["dE00"] = seen ? Json(TwoDecimals(differences.lines[i].value())) : Json();
    }
    return entries;
}

Json BarDeltaE00Json(const BarLines& bar) {
    const BarDifferences differences = Differences(bar);
    if (!differences.mean)
        return {{"mean", nullptr}, {"max", nullptr}};
    return {{"mean", TwoDecimals(differences.mean.value())},
            {"max", TwoDecimals(differences.max.value())}};
}

} // namespace velloran
