/*
 * Converts between UTF-8 and code points, and wraps stb_truetype for font loading, text metrics
 * and glyph bitmaps. FromFile checks the file before the library parses it and throws ContentError
 * on failure, so a Font it returns has usable metrics. Metrics are held in font units and scaled
 * at each call, which lets one Font serve every size.
 */
#include "engine/ui/Font.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>

#define STB_TRUETYPE_IMPLEMENTATION
// Private copy: other modules may compile stb_truetype too.
#define STBTT_STATIC
#include <stb_truetype.h>

namespace eng {

// Never fails: malformed input turns into U+FFFD, and each pass consumes at least one byte, so the
// loop ends.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t n = s.size(), i = 0;
    while (i < n) {
        unsigned char c = p[i];
        // The lead byte's top bits give the sequence length; 0 marks a byte that cannot start one,
        // such as a stray continuation.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        if (len == 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // A cut or broken sequence is one replacement for the lead byte and its continuations.
        size_t cont = 0;
        while (cont + 1 < static_cast<size_t>(len) && i + 1 + cont < n && (p[i + 1 + cont] & 0xc0) == 0x80) ++cont;
        // The bytes E2 82 followed by 'A' give one U+FFFD, and then 'A' is read normally.
        if (cont + 1 < static_cast<size_t>(len)) {
            out.push_back(0xFFFD);
            i += 1 + cont;
            continue;
        }
        // The lead byte keeps its payload bits and each continuation adds six: E2 82 AC goes 0x2,
        // 0x82, 0x20AC.
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (p[i + k] & 0x3f);
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        // The table is indexed by length: C0 80 decodes to 0, below the 0x80 that two bytes must
        // reach.
        if (cp < minimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            i += len;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string EncodeUtf8(char32_t c) {
    std::string s;
    // Values UTF-8 cannot carry are replaced, so the output is always well formed.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        // U+00E9 becomes C3 A9.
        s += static_cast<char>(0xc0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xe0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        s += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        s += static_cast<char>(0xf0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        s += static_cast<char>(0x80 | (c & 0x3f));
    }
    return s;
}

std::string EncodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) out += EncodeUtf8(c);
    return out;
}

// info keeps pointing into data, so data must not be resized or replaced once stbtt_InitFont has
// run.
struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    float unitsPerSize = 1;  // font units per "font size" unit
    // Both caches are filled from const methods without a lock, so even measuring changes shared
    // state.
    mutable std::unordered_map<char32_t, int> glyphs;
    // In font units, so one entry per character is enough for all sizes.
    mutable std::unordered_map<char32_t, int> advances;

    int glyph(char32_t c) const {
        auto it = glyphs.find(c);
        if (it != glyphs.end()) return it->second;
        // A character the font lacks gives glyph 0, which is cached too and is what hasGlyph tests
        // for.
        int g = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
        glyphs.emplace(c, g);
        return g;
    }
    float scale(float size) const { return size / unitsPerSize; }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::FromFile(const std::string& fullPath, const std::string& shownName) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) throw ContentError(shownName + ": cannot read the font file");
    std::shared_ptr<Font> f(new Font());
    f->impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto& im = *f->impl_;
    // stb_truetype trusts its input; check the table directory first so a bad file is an error.
    if (im.data.size() < 12) throw ContentError(shownName + ": not a TrueType font (file too short)");
    // Index 0 picks the first font of a collection; a negative result means the data is not
    // recognised as a font.
    int offset = stbtt_GetFontOffsetForIndex(im.data.data(), 0);
    if (offset < 0 || static_cast<size_t>(offset) + 12 > im.data.size())
        throw ContentError(shownName + ": not a TrueType font");
    // Big-endian, like all numbers in the file. The table records of 16 bytes each follow the 12
    // byte header.
    unsigned numTables = (unsigned(im.data[offset + 4]) << 8) | im.data[offset + 5];
    if (static_cast<size_t>(offset) + 12 + numTables * 16 > im.data.size())
        throw ContentError(shownName + ": not a TrueType font (truncated table directory)");
    for (unsigned t = 0; t < numTables; ++t) {
        const unsigned char* e = &im.data[offset + 12 + t * 16];
        unsigned long long off = (unsigned long long)(e[8]) << 24 | e[9] << 16 | e[10] << 8 | e[11];
        unsigned long long len = (unsigned long long)(e[12]) << 24 | e[13] << 16 | e[14] << 8 | e[15];
        // The sum is made in 64 bits: 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 bits and pass.
        if (off + len > im.data.size()) throw ContentError(shownName + ": not a TrueType font (truncated tables)");
    }
    if (!stbtt_InitFont(&im.info, im.data.data(), offset)) throw ContentError(shownName + ": not a TrueType font");
    stbtt_GetFontVMetrics(&im.info, &im.ascent, &im.descent, &im.lineGap);
    // Descent is normally negative, so the difference is the full height. It must be positive
    // because scale divides by it.
    if (im.ascent - im.descent <= 0) throw ContentError(shownName + ": the font has no vertical metrics");
    // A font size is thus the height from ascent to descent: with 1900 and -500, size 24 scales by
    // 0.01 and the ascent is 19.
    im.unitsPerSize = static_cast<float>(im.ascent - im.descent);
    return f;
}

std::shared_ptr<Font> Font::LoadAsset(const AssetRequest& rq) { return FromFile(rq.fullPath, rq.path); }

// Loaded on first use and shared afterwards. If loading throws, font stays empty and the next call
// tries again.
std::shared_ptr<Font> Font::Default() {
    static std::mutex m;
    static std::shared_ptr<Font> font;
    std::lock_guard lock(m);
    if (!font) {
        const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        font = FromFile(path, std::string(path) + " (install fonts-dejavu-core)");
    }
    return font;
}

float Font::ascent(float size) const { return impl_->ascent * impl_->scale(size); }
float Font::descent(float size) const { return impl_->descent * impl_->scale(size); }
// Equal to size when the font has no line gap, larger by the scaled gap otherwise.
float Font::lineHeight(float size) const {
    return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->scale(size);
}
bool Font::hasGlyph(char32_t c) const { return impl_->glyph(c) != 0; }

float Font::advance(char32_t c, float size) const {
    auto it = impl_->advances.find(c);
    int adv;
    if (it != impl_->advances.end()) {
        adv = it->second;
    } else {
        int lsb = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, impl_->glyph(c), &adv, &lsb);
        impl_->advances.emplace(c, adv);
    }
    return adv * impl_->scale(size);
}

float Font::kerning(char32_t a, char32_t b, float size) const {
    return stbtt_GetGlyphKernAdvance(&impl_->info, impl_->glyph(a), impl_->glyph(b)) * impl_->scale(size);
}

// Kerning applies only between neighbours: "AV" is advance(A) + kerning(A, V) + advance(V). An
// empty string measures 0.
float Font::measure(const std::u32string& s, float size) const {
    float w = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i) w += kerning(s[i - 1], s[i], size);
        w += advance(s[i], size);
    }
    return w;
}

GlyphBitmap Font::rasterize(char32_t c, float pixelSize) const {
    GlyphBitmap g;
    // The negated test also turns NaN away; the upper limit bounds the bitmap's memory. Both cases
    // return an empty bitmap.
    if (!(pixelSize > 0) || pixelSize > 2048) return g;
    float sc = impl_->scale(pixelSize);
    int x0, y0, x1, y1;
    int gi = impl_->glyph(c);
    stbtt_GetGlyphBitmapBox(&impl_->info, gi, sc, sc, &x0, &y0, &x1, &y1);
    // Characters without ink, such as a space, give an empty bitmap although their advance still
    // counts.
    if (x1 <= x0 || y1 <= y0) return g;
    g.width = x1 - x0;
    g.height = y1 - y0;
    g.left = x0;
    // The library's y grows downwards from the baseline; negated, a box starting at -15 has its
    // top 15 above it.
    g.top = -y0;
    g.alpha.assign(static_cast<size_t>(g.width) * g.height, 0);
    // The stride equals the width, so rows are packed without padding, one byte of coverage per
    // pixel.
    stbtt_MakeGlyphBitmap(&impl_->info, g.alpha.data(), g.width, g.height, g.width, sc, sc, gi);
    return g;
}

}  // namespace eng
