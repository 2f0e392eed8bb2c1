// Pictures for the UI and for materials, kept on the CPU: the renderer uploads them.
//
// Texture2D holds RGBA8 pixels, rows bottom to top (row 0 is the bottom of the picture), read
// from PNG or JPEG files with stb_image. A Sprite is a rectangle of a texture. A RenderTexture
// is only a size and a version: the renderer owns its GPU side and fills it.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace eng {

class Texture : public Asset {
public:
    int width = 0, height = 0;
    // Scene fields typed Texture load pictures as Texture2D.
    static std::shared_ptr<Texture> LoadAsset(const AssetRequest& rq);
};

class Texture2D : public Texture {
public:
    std::vector<std::uint8_t> pixels;  // width * height * 4, RGBA, bottom row first
    // Bumped by code that edits pixels, so the renderer knows to upload again.
    unsigned version = 1;

    Texture2D() = default;
    Texture2D(int w, int h);  // transparent black; asserts w, h > 0

    // Throws ContentError "<path>: ..." for a missing, truncated or unknown file.
    static std::shared_ptr<Texture2D> LoadAsset(const AssetRequest& rq);
    // Decodes PNG/JPEG bytes held in memory (HTTP downloads). name is used in errors.
    static std::shared_ptr<Texture2D> Decode(const std::uint8_t* data, size_t size, const std::string& name);

    // (x, y) from the bottom left; out of range: asserts.
    std::uint32_t pixel(int x, int y) const;  // 0xRRGGBBAA
    void setPixel(int x, int y, std::uint32_t rgba);
};

class RenderTexture : public Texture {
public:
    RenderTexture(int w, int h);  // asserts w, h > 0
    // Bumped by the renderer each time it draws into the texture.
    unsigned version = 0;
    // The renderer's own handle; 0 until it makes one.
    std::uintptr_t nativeHandle = 0;
};

// A rectangle of a texture in pixels (x, y from the bottom left) with a pivot in [0, 1].
class Sprite : public Asset {
public:
    std::shared_ptr<Texture2D> texture;
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 pivot{0.5f, 0.5f};

    // UV rectangle (u0, v0, u1, v1) of the sprite inside its texture.
    glm::vec4 uv() const;
    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> t);
    // A picture file as a sprite over the whole texture; errors as Texture2D::LoadAsset.
    static std::shared_ptr<Sprite> LoadAsset(const AssetRequest& rq);
};

}  // namespace eng
