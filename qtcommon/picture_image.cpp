#include "qtcommon/picture_image.h"

namespace velloran {

QImage PictureImage(const Picture& picture) {
    return QImage(picture.rgb.data(), picture.width, picture.height,
                  static_cast<qsizetype>(picture.width) * 3, QImage::Format_RGB888)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace velloran
