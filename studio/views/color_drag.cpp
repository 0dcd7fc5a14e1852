#include "studio/views/color_drag.h"

#include "qtcommon/color_conversion.h"

#include <QMimeData>

namespace velloran {

namespace {

constexpr char ColorMimeType[] = "application/x-velloran-color";

} // namespace

QMimeData* ColorMimeData(const ColorChoice& choice, TColor color) {
    const QString text = QString::fromStdString(ColorChoiceText(choice));
    auto* data = new QMimeData;
    data->setData(ColorMimeType, text.toUtf8());
    data->setColorData(ToQColor(color));
    data->setText(text);
    return data;
}

std::optional<ColorChoice> DraggedColor(const QMimeData* data) {
    if (!data || !data->hasFormat(ColorMimeType))
        return std::nullopt;
    return ParseColorChoice(data->data(ColorMimeType).toStdString());
}

} // namespace velloran
