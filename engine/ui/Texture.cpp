/*
 * Turns PNG and JPEG bytes into CPU-side RGBA8 textures and cuts sprites out of them. Both file
 * loading paths end in Decode, which rejects bad input with a ContentError and flips the rows so
 * that row 0 is the bottom. Pixel access and sprite UVs rely on that bottom-first order. A sprite
 * shares ownership of its texture and works out its UVs from the texture size when asked.
 */
#include "engine/ui/Texture.h"

#include <cassert>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/World.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// Private copy: other modules may compile stb_image too.
#define STB_IMAGE_STATIC
#include <stb_image.h>

namespace eng {

Texture2D::Texture2D(int w, int h) {
    assert(w > 0 && h > 0 && "a texture needs a positive size");
    width = w;
    height = h;
    // The cast comes first so the product is computed in size_t; width times height times 4 could
    // overflow an int for a large picture.
    pixels.assign(static_cast<size_t>(w) * h * 4, 0);
}

std::shared_ptr<Texture2D> Texture2D::Decode(const std::uint8_t* data, size_t size, const std::string& name) {
    if (!data || size == 0) throw ContentError(name + ": empty picture data");
    // stb_image takes the length as an int, so anything longer is refused before the cast below.
    if (size > static_cast<size_t>(INT32_MAX)) throw ContentError(name + ": picture data too large");
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb expand every picture to RGBA; n receives the file's own channel count
    // and is not used.
    std::uint8_t* px = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &n, 4);
    if (!px) throw ContentError(name + ": not a readable PNG or JPEG picture (" + stbi_failure_reason() + ")");
    auto t = std::make_shared<Texture2D>(w, h);
    // stb gives the top row first; ours is bottom first, like screen coordinates.
    const size_t row = static_cast<size_t>(w) * 4;
    // With h = 3, source row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
    for (int y = 0; y < h; ++y) std::memcpy(&t->pixels[static_cast<size_t>(h - 1 - y) * row], px + y * row, row);
    stbi_image_free(px);
    return t;
}

std::shared_ptr<Texture2D> Texture2D::LoadAsset(const AssetRequest& rq) {
    std::ifstream in(rq.fullPath, std::ios::binary);
    if (!in) throw ContentError(rq.path + ": cannot read the picture file");
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes.data(), bytes.size(), rq.path);
}

std::shared_ptr<Texture> Texture::LoadAsset(const AssetRequest& rq) { return Texture2D::LoadAsset(rq); }

std::uint32_t Texture2D::pixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width && y < height && "pixel outside the texture");
    // In a texture 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

void Texture2D::setPixel(int x, int y, std::uint32_t rgba) {
    assert(x >= 0 && y >= 0 && x < width && y < height && "pixel outside the texture");
    std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = rgba >> 24;
    p[1] = (rgba >> 16) & 0xff;
    p[2] = (rgba >> 8) & 0xff;
    p[3] = rgba & 0xff;
    // One bump per call, even when the colour written equals the old one.
    ++version;
}

RenderTexture::RenderTexture(int w, int h) {
    assert(w > 0 && h > 0 && "a render texture needs a positive size");
    width = w;
    height = h;
}

glm::vec4 Sprite::uv() const {
    // Without a usable texture size the division below has no meaning, so the full UV square is
    // returned.
    if (!texture || texture->width <= 0 || texture->height <= 0) return {0, 0, 1, 1};
    float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
    // A sprite with x = 32 and width = 64 in a texture 128 wide spans u from 0.25 to 0.75.
    return {x / tw, y / th, (x + width) / tw, (y + height) / th};
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> t) {
    auto s = std::make_shared<Sprite>();
    if (t) {
        s->width = static_cast<float>(t->width);
        s->height = static_cast<float>(t->height);
    }
    // Moved last, because the size is read through t above. A null t gives a sprite of zero size.
    s->texture = std::move(t);
    return s;
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const AssetRequest& rq) {
    std::shared_ptr<Texture2D> t = rq.world ? rq.world->assets().Load<Texture2D>(rq.path) : Texture2D::LoadAsset(rq);
    return FromTexture(std::move(t));
}

}  // namespace eng
