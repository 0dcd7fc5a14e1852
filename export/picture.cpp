#include "export/picture.h"

#include "core/error.h"

// Compiled here, in the one file that uses it, and only the writing to memory.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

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
    std::string bytes;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &bytes, picture.width, picture.height, 3,
                                picture.rgb.data(), picture.width * 3))
        throw Error(ErrorCode::InvalidOp, "cannot make the picture");
    return bytes;
}

} // namespace velloran
