#include "cli/json_output.h"

#include "cli/color_argument.h"
#include "cli/core_stand_in.h"
#include "core/code_text.h"

#include <QJsonDocument>
#include <cmath>

namespace velloran {

QJsonArray StepsJson(const std::vector<GradientStep>& steps, const TPalette& palette) {
    QJsonArray entries;
    for (const GradientStep& step : steps) {
        QJsonObject entry{{"stepped", QString::fromStdString(ColorText(step.stepped))}};
        if (step.match < 0) {
            entry["code"] = entry["matched"] = entry["dE00"] = QJsonValue::Null;
        } else {
            const TColor matched = palette[step.match];
            entry["code"] = QString::fromStdString(CodeText(step.match));
            entry["matched"] = QString::fromStdString(ColorText(matched));
            // Two decimals: about a tenth of what the eye can just tell apart.
            entry["dE00"] = std::round(DeltaE00(step.stepped, matched) * 100) / 100;
        }
        entries.append(entry);
    }
    return entries;
}

std::string JsonText(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Indented).toStdString();
}

} // namespace velloran
