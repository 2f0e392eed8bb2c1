/*
 * Checks a four-channel picture and writes it as PNG with a copy of stb_image_write compiled in
 * here; failures are thrown.
 */
#include "engine/render/Pixels.h"

#include <stdexcept>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng {

void WritePng(const Texture2D& img, const std::string& path) {
    // Four bytes a pixel: 2 by 3 needs exactly 24. The cast makes the product size_t, since int
    // could overflow.
    if (img.width <= 0 || img.height <= 0 || img.pixels.size() != static_cast<size_t>(img.width) * img.height * 4)
        throw std::runtime_error(path + ": no picture to write");
    // Rows are stored bottom first; PNG wants the top row first.
    stbi_flip_vertically_on_write(1);
    int ok = stbi_write_png(path.c_str(), img.width, img.height, 4, img.pixels.data(), img.width * 4);
    stbi_flip_vertically_on_write(0);
    if (!ok) throw std::runtime_error(path + ": cannot write the PNG file");
}

}  // namespace eng
