/*
 * Turns PNG or JPEG bytes into a Picture of four bytes per pixel. LoadImageFile reads a whole file
 * and hands it to DecodeImage, which reads the size from the header first and decodes only when it
 * is acceptable.
 */
#include "engine/services/Picture.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

// Our own private copy of the decoder: static linkage keeps it apart from any other module's copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace eng {

std::uint32_t Picture::rgba(int x, int y) const {
    // With width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    // Red lands in the top byte and alpha in the lowest: bytes 11 22 33 44 (hex) give 0x11223344.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

Picture DecodeImage(std::string_view bytes, const std::string& source, int maxSide) {
    if (bytes.empty()) throw ImageError(source + ": empty, not a picture");
    // The decoder takes its length as an int, so this must come before the cast below.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max()))
        throw ImageError(source + ": too large to be a picture");
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &channels))
        throw ImageError(source + ": not a PNG or JPEG picture (" + stbi_failure_reason() + ")");
    if (w <= 0 || h <= 0) throw ImageError(source + ": picture has no pixels");
    if (w > maxSide || h > maxSide)
        throw ImageError(source + ": picture is " + std::to_string(w) + " x " + std::to_string(h) +
                         " pixels, more than the limit of " + std::to_string(maxSide) + " x " + std::to_string(maxSide));
    // The last 4 asks for RGBA whatever the file holds; channels still reports the file's own
    // count, so the copy below multiplies by 4 instead. The unique_ptr frees the decoder's buffer
    // even if that copy throws.
    std::unique_ptr<stbi_uc, void (*)(void*)> px(stbi_load_from_memory(data, len, &w, &h, &channels, 4), stbi_image_free);
    if (!px) throw ImageError(source + ": damaged picture (" + stbi_failure_reason() + ")");
    Picture img;
    img.width = w;
    img.height = h;
    img.pixels.assign(px.get(), px.get() + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    return img;
}

Picture LoadImageFile(const std::string& path, int maxSide) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ImageError(path + ": cannot be opened");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw ImageError(path + ": cannot be read");
    return DecodeImage(bytes, path, maxSide);
}

}  // namespace eng
