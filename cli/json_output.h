#pragma once

#include "cli/gradient_steps.h"

#include <QJsonArray>
#include <QJsonObject>
#include <string>
#include <vector>

namespace velloran {

// One object a step: its palette code, stepped and matched colour, and dE00 between the two;
// null code, colour and dE00 where no entry matched.
QJsonArray StepsJson(const std::vector<GradientStep>& steps, const TPalette& palette);

std::string JsonText(const QJsonObject& object);

} // namespace velloran
