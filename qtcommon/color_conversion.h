#pragma once

#include "core/colour/color.h"

#include <QColor>

namespace velloran {

// The flags byte of a palette entry has no say in what is shown.
inline QColor ToQColor(TColor c) {
    return QColor(GetR(c), GetG(c), GetB(c));
}

inline TColor ToTColor(const QColor& c) {
    return TColor(c.red()) | TColor(c.green()) << 8 | TColor(c.blue()) << 16;
}

} // namespace velloran
