// Fonts: glyph metrics and bitmaps from TrueType files through stb_truetype.
//
// Sizes are "font size" units: the height from the lowest descender to the highest ascender,
// the same unit the Text component uses (canvas units; the renderer multiplies by the canvas
// scale to get pixels). Texts are UTF-8; bad bytes become U+FFFD, never an error.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace eng {

// Decodes UTF-8, replacing malformed sequences with U+FFFD.
std::u32string DecodeUtf8(const std::string& s);
std::string EncodeUtf8(const std::u32string& s);
std::string EncodeUtf8(char32_t c);

struct GlyphBitmap {
    int width = 0, height = 0;
    // Offset from the pen position on the baseline to the bitmap's top-left corner, y up.
    int left = 0, top = 0;
    std::vector<std::uint8_t> alpha;  // width * height, top row first
};

class Font : public Asset {
public:
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // TTF file; throws ContentError "<path>: ..." when it is missing or not a font.
    static std::shared_ptr<Font> LoadAsset(const AssetRequest& rq);
    static std::shared_ptr<Font> FromFile(const std::string& fullPath, const std::string& shownName);
    // DejaVu Sans from the system fonts; shared. Throws ContentError when it is not installed.
    static std::shared_ptr<Font> Default();

    // Metrics at a font size (see above), y up from the baseline.
    float ascent(float size) const;
    float descent(float size) const;  // negative
    float lineHeight(float size) const;
    float advance(char32_t c, float size) const;
    float kerning(char32_t a, char32_t b, float size) const;
    bool hasGlyph(char32_t c) const;
    float measure(const std::u32string& s, float size) const;  // width of one line
    // Antialiased coverage for one glyph at a size in pixels.
    GlyphBitmap rasterize(char32_t c, float pixelSize) const;

private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
