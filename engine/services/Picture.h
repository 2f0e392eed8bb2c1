// Pictures decoded on the CPU: PNG and JPEG to 8-bit RGBA, rows from the top.
// A texture is built from a Picture by the renderer's side; this type stays plain.
// Decoding a 1024 x 1024 JPEG takes some tens of milliseconds: not something to do every frame.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, R G B A

    bool empty() const { return width == 0 || height == 0; }
    // The pixel at (x, y), y from the top; x, y in range.
    std::uint32_t rgba(int x, int y) const;
};

class ImageError : public std::runtime_error {
public:
    explicit ImageError(const std::string& what) : std::runtime_error(what) {}
};

constexpr int kMaxImageSide = 4096;

// Throws ImageError "<source>: what is wrong" for bytes that are not a PNG or JPEG picture, or
// for a picture wider or taller than maxSide pixels (checked before any pixel is decoded).
Picture DecodeImage(std::string_view bytes, const std::string& source, int maxSide = kMaxImageSide);
// Reads and decodes a file. Throws ImageError naming the file.
Picture LoadImageFile(const std::string& path, int maxSide = kMaxImageSide);

}  // namespace eng
