#pragma once

#include "export/picture.h"

#include <QImage>

namespace velloran {

// A copy of the command line's picture, to draw.
QImage PictureImage(const Picture& picture);

} // namespace velloran
