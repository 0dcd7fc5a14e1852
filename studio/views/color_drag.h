#pragma once

#include "core/colour/color.h"
#include "project/color_choice.h"

#include <QString>
#include <optional>

class QMimeData;

namespace velloran {

// A dragged colour: its text ("3A" or "#RRGGBB") under the studio's own type, plus the colour
// itself so that other programs can take it.
QMimeData* ColorMimeData(const ColorChoice& choice, TColor color);
// A colour dragged from the studio; nullopt for any other drag, and for one of the studio's type
// whose text is no colour.
std::optional<ColorChoice> DraggedColor(const QMimeData* data);

} // namespace velloran
