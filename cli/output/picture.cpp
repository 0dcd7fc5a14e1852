#include "cli/output/picture.h"

#include "cli/exit_status.h"
#include "core/error.h"

#include <png.h>

namespace velloran {

Picture::Picture(int width, int height)
    : width(width), height(height), rgb(static_cast<std::size_t>(width) * height * 3, 0xFF) {}

void Picture::Fill(int left, int top, int fillWidth, int fillHeight, TColor color) {
    for (int y = top; y < top + fillHeight; ++y)
        for (int x = left; x < left + fillWidth; ++x) {
            std::uint8_t* pixel = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            pixel[0] = static_cast<std::uint8_t>(GetR(color));
            pixel[1] = static_cast<std::uint8_t>(GetG(color));
            pixel[2] = static_cast<std::uint8_t>(GetB(color));
        }
}

std::string PngBytes(const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    // The first call only measures.
    png_alloc_size_t size = 0;
    std::string bytes;
    if (png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgb.data(), 0, nullptr)) {
        bytes.resize(size);
        if (png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.rgb.data(), 0,
                                      nullptr)) {
            bytes.resize(size);
            return bytes;
        }
    }
    const std::string message = image.message;
    png_image_free(&image);
    throw Error(ExitStatus::Failure, "cannot make the picture: " + message);
}

} // namespace velloran
