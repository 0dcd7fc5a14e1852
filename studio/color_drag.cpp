#include "studio/color_drag.h"

#include "ui/color_conversion.h"

#include <QMimeData>

namespace velloran {

namespace {

constexpr char ColorMimeType[] = "application/x-velloran-color";

} // namespace

QMimeData* ColorMimeData(const QString& colorText, TColor color) {
    auto* data = new QMimeData;
    data->setData(ColorMimeType, colorText.toUtf8());
    data->setColorData(ToQColor(color));
    data->setText(colorText);
    return data;
}

std::optional<QString> DraggedColor(const QMimeData* data) {
    if (!data || !data->hasFormat(ColorMimeType))
        return std::nullopt;
    return QString::fromUtf8(data->data(ColorMimeType));
}

} // namespace velloran
