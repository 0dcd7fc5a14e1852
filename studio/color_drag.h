#pragma once

#include "core/colour/color.h"

#include <QString>
#include <optional>

class QMimeData;

namespace velloran {

// A dragged colour: the text the command line takes for it ("3A" or "#RRGGBB"), under the
// studio's own type, plus the colour itself so that other programs can take it.
QMimeData* ColorMimeData(const QString& colorText, TColor color);
// The text of a colour dragged from the studio; nullopt for any other drag.
std::optional<QString> DraggedColor(const QMimeData* data);

} // namespace velloran
