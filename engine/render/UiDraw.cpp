// Draws the UI system's draw list onto the screen picture: images (tinted, filled), raw images
// (pictures and render textures), texts (glyphs rasterised by the font into an atlas), shadows,
// clipped by masks. Items come back to front; each carries its colour with the canvas groups'
// alpha already multiplied in.
#include <algorithm>
#include <functional>
#include <glm/gtc/type_ptr.hpp>
#include <map>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/GLRenderer.h"
#include "engine/ui/UISystem.h"

namespace eng {

namespace {

// Positions come in screen pixels with y pointing up: on a 1280 by 720 screen (0,0) maps to the
// corner (-1,-1) and (640,360) to the centre.
const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The glyph atlas has just a red channel, so for text t.r is the coverage and scales the vertex
// alpha. Multiplying by the whole texel, as for pictures, would remove green and blue from the
// text.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
uniform sampler2D uTex;
uniform int uAlphaOnly;
void main() {
    vec4 t = texture(uTex, vUV);
    fragColor = uAlphaOnly == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// Uploaded as raw bytes; the attribute pointers set in UiPainter::begin() must follow any change
// of these fields.
struct Vertex {
    glm::vec2 pos, uv;
    glm::vec4 color;
};

// Glyphs of every font and pixel size in one single-channel picture, packed in shelves. When it
// is full it starts again empty, after drawing what was queued with the old content.
class GlyphAtlas {
public:
    static constexpr int kSize = 1024;
    struct Entry {
        glm::vec2 uv0{0}, uv1{0};  // top-left, bottom-right of the bitmap in the atlas
        int width = 0, height = 0, left = 0, top = 0;
    };

    // Created at first use, so a GL context must be current. It leaves the atlas bound when it
    // creates it, but not on later calls, which is why get() binds it itself.
    GLuint texture() {
        if (!tex_) {
            tex_ = gl::MakeTexture();
            glBindTexture(GL_TEXTURE_2D, tex_.get());
            std::vector<std::uint8_t> zero(static_cast<size_t>(kSize) * kSize, 0);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        return tex_.get();
    }

    // May empty the atlas to make room (beforeRestart runs first).
    const Entry& get(const Font& f, char32_t c, int pixelSize) {
        // The font is identified by its address and the size is in whole pixels, so the same
        // letter at 20 and 21 pixels takes two places.
        auto key = std::make_tuple(&f, c, pixelSize);
        auto it = entries_.find(key);
        if (it != entries_.end()) return it->second;
        GlyphBitmap b = f.rasterize(c, static_cast<float>(pixelSize));
        Entry e;
        e.width = b.width;
        e.height = b.height;
        e.left = b.left;
        e.top = b.top;
        // The upload reads exactly width times height bytes from alpha, hence the size test. An
        // empty bitmap skips the packing but is still stored, so it is not rasterised again.
        if (b.width > 0 && b.height > 0 && b.width < kSize && b.height < kSize &&
            b.alpha.size() == static_cast<size_t>(b.width) * b.height) {
            // Starts a new shelf when the row is full: at x_ = 1000 a glyph 30 wide would end at
            // 1031, past 1024. The next shelf begins below the tallest glyph of this one, plus one
            // texel so that linear filtering does not reach a neighbour.
            if (x_ + b.width + 1 > kSize) {
                x_ = 0;
                y_ += shelf_ + 1;
                shelf_ = 0;
            }
            if (y_ + b.height + 1 > kSize) {
                // Glyphs queued but not drawn still point into the old content.
                if (beforeRestart) beforeRestart();
                entries_.clear();
                // The glyph now goes to the top-left corner and is sure to fit, because sizes of
                // kSize or more were turned away above.
                x_ = y_ = shelf_ = 0;
            }
            texture();
            glBindTexture(GL_TEXTURE_2D, tex_.get());
            // Rows are tightly packed single bytes. With GL's default alignment of 4, a bitmap 7
            // wide would be read as 8 bytes per row and come out slanted.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, x_, y_, b.width, b.height, GL_RED, GL_UNSIGNED_BYTE, b.alpha.data());
            e.uv0 = {static_cast<float>(x_) / kSize, static_cast<float>(y_) / kSize};
            e.uv1 = {static_cast<float>(x_ + b.width) / kSize, static_cast<float>(y_ + b.height) / kSize};
            x_ += b.width + 1;
            shelf_ = std::max(shelf_, b.height);
        }
        return entries_[key] = e;
    }

    std::function<void()> beforeRestart;

private:
    gl::Texture tex_;
    std::map<std::tuple<const Font*, char32_t, int>, Entry> entries_;
    int x_ = 0, y_ = 0, shelf_ = 0;
};

// Collects triangles and draws them in as few calls as the changes of texture, mode and clip
// allow. The order is begin(), then state() before the triangles it applies to, then end(). No
// other code may change the GL program in between, since flush() relies on the one bound in
// begin().
class UiPainter : public GLRenderer::InterfaceState {
public:
    void begin(GLRenderer& gl, int w, int h) {
        if (!program_) {
            program_ = GLRenderer::Compile(kUiVertex, kUiFragment, "interface");
            vao_ = gl::MakeVertexArray();
            vbo_ = gl::MakeBuffer();
            // The vertex array remembers the buffer and layout set while it is bound, so flush()
            // need not describe the attributes again.
            glBindVertexArray(vao_.get());
            glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<void*>(offsetof(Vertex, pos)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<void*>(offsetof(Vertex, uv)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<void*>(offsetof(Vertex, color)));
            glBindVertexArray(0);
            GLuint sampler = 0;
            glGenSamplers(1, &sampler);
            sampler_ = Sampler(sampler);
            // Pictures repeat on surfaces; on the interface their edges must not wrap around.
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                                GL_LINEAR);  // atlas and render textures have no mipmaps
            glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        }
        // A bound sampler overrides the texture's own filter and wrap settings. It is bound at
        // each begin() because end() takes it off.
        glBindSampler(0, sampler_.get());
        gl_ = &gl;
        atlas.beforeRestart = [this] { flush(); };
        glUseProgram(program_.get());
        // Set anew each time, as the screen may have been resized since the last frame.
        glUniform2f(glGetUniformLocation(program_.get(), "uScreen"), static_cast<float>(w), static_cast<float>(h));
        glUniform1i(glGetUniformLocation(program_.get(), "uTex"), 0);
        alphaLoc_ = glGetUniformLocation(program_.get(), "uAlphaOnly");
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that the screen stays opaque: drawing 0.5 over 1 gives 0.5
        // + 1 * 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        texture_ = 0;
        // Must match the scissor test switched off just below, because state() touches GL only
        // when the clip differs from what is stored here.
        clip_ = false;
        glDisable(GL_SCISSOR_TEST);
    }

    void state(GLuint texture, bool alphaOnly, bool clipped, const UIRect& clip) {
        bool clipChange = clipped != clip_ || (clipped && !(clip == clipRect_));
        if (texture == texture_ && alphaOnly == alphaOnly_ && !clipChange) return;
        // The queued triangles belong to the old texture and clip, so they have to be drawn before
        // either is replaced.
        flush();
        texture_ = texture;
        alphaOnly_ = alphaOnly;
        if (clipChange) {
            clip_ = clipped;
            clipRect_ = clip;
            if (clipped) {
                glEnable(GL_SCISSOR_TEST);
                // Both the clip rectangle and glScissor count from the bottom left. The origin is
                // cut to whole pixels and the size rounded, so 99.6 becomes 100. A negative size
                // is a GL error, hence the max with 0.
                glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(clip.y),
                          std::max(0, static_cast<GLint>(clip.width + 0.5f)),
                          std::max(0, static_cast<GLint>(clip.height + 0.5f)));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        }
    }

    void triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
        verts_.push_back(a);
        verts_.push_back(b);
        verts_.push_back(c);
    }
    // Both triangles share the diagonal from bottom left to top right; the corners must be given
    // in this order around the edge.
    void quad(const Vertex& bl, const Vertex& tl, const Vertex& tr, const Vertex& br) {
        triangle(bl, tl, tr);
        triangle(bl, tr, br);
    }

    void flush() {
        if (verts_.empty()) return;
        glActiveTexture(GL_TEXTURE0);
        // Texture 0 stands for no picture: the white texture leaves the vertex colour as it is.
        glBindTexture(GL_TEXTURE_2D, texture_ ? texture_ : gl_->whiteTexture());
        glUniform1i(alphaLoc_, alphaOnly_ ? 1 : 0);
        glBindVertexArray(vao_.get());
        glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
        // Replaces the whole store at each flush, which lets the driver hand out fresh memory
        // rather than wait for a draw still using the old one.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts_.size() * sizeof(Vertex)), verts_.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts_.size()));
        gl_->counted(static_cast<long long>(verts_.size() / 3));
        glBindVertexArray(0);
        verts_.clear();
    }

    void end() {
        flush();
        // Left bound, the sampler would also clamp the surface textures drawn later on unit 0.
        glBindSampler(0, 0);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_BLEND);
    }

    GlyphAtlas atlas;

private:
    GLRenderer* gl_ = nullptr;
    // glDeleteSamplers takes a count and a pointer; this gives it the single-name form that
    // gl::Name is used with here.
    static void deleteSampler(GLuint n) { glDeleteSamplers(1, &n); }
    using Sampler = gl::Name<deleteSampler>;
    gl::Program program_;
    Sampler sampler_;
    gl::VertexArray vao_;
    gl::Buffer vbo_;
    GLint alphaLoc_ = -1;
    std::vector<Vertex> verts_;
    GLuint texture_ = 0;
    bool alphaOnly_ = false;
    bool clip_ = false;
    UIRect clipRect_;
};

// The third component of 1 makes the matrix's translation count.
glm::vec2 apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1)); }

void drawImage(UiPainter& p, GLRenderer& gl, const UIDrawItem& it, const Image& img) {
    glm::vec4 uvr{0, 0, 1, 1};
    GLuint tex = 0;
    if (img.sprite && img.sprite->texture) {
        tex = gl.textureFor(img.sprite->texture);
        uvr = img.sprite->uv();
    }
    p.state(tex, false, it.clipped, it.clipRect);
    std::vector<FillVertex> fan = img.FillShape();
    if (fan.size() < 3) return;
    auto vert = [&](const FillVertex& f) {
        // uvr holds two corners, not a corner and a size: with u from 0.25 to 0.5, a fill position
        // of 0.5 reads at 0.375. This keeps a partly filled sprite inside its own part of the
        // texture.
        glm::vec2 uv{uvr.x + (uvr.z - uvr.x) * f.uv.x, uvr.y + (uvr.w - uvr.y) * f.uv.y};
        return Vertex{apply(it.localToScreen, f.position), uv, it.color};
    };
    Vertex first = vert(fan[0]);
    // The points form a fan around the first one: five points give the triangles 0-1-2, 0-2-3 and
    // 0-3-4.
    for (size_t i = 1; i + 1 < fan.size(); ++i) p.triangle(first, vert(fan[i]), vert(fan[i + 1]));
}

void drawRawImage(UiPainter& p, GLRenderer& gl, const UIDrawItem& it, const RawImage& raw) {
    GLuint tex = raw.texture ? gl.textureFor(raw.texture) : 0;
    p.state(tex, false, it.clipped, it.clipRect);
    // Here z and w are a width and a height, unlike the two corners in drawImage.
    const glm::vec4& r = raw.uvRect;
    const auto& c = it.corners;
    p.quad({c[0], {r.x, r.y}, it.color}, {c[1], {r.x, r.y + r.w}, it.color}, {c[2], {r.x + r.z, r.y + r.w}, it.color},
           {c[3], {r.x + r.z, r.y}, it.color});
}

void drawText(UiPainter& p, const UIDrawItem& it, const Text& text) {
    const TextLayout& layout = text.Layout();
    if (layout.glyphs.empty() || layout.fontSize <= 0) return;
    const Font& font = text.usedFont();
    // Screen pixels per local unit, so glyphs are rasterised at the size they appear.
    float scale = glm::length(glm::vec2(it.localToScreen[0]));
    // Text scaled to almost nothing is invisible, and the division below would blow up.
    if (scale <= 1e-4f) return;
    // Rounds to the nearest whole pixel: font size 13 at scale 1.5 is 19.5 and becomes 20. Whole
    // sizes let glyphs share atlas entries.
    int pixelSize = std::clamp(static_cast<int>(layout.fontSize * scale + 0.5f), 1, 512);
    float toLocal = 1.0f / scale;
    // Has to come before the first get(): if the atlas restarts halfway through a text, the flush
    // must already have the atlas as its texture to draw the glyphs queued so far.
    p.state(p.atlas.texture(), true, it.clipped, it.clipRect);
    for (const TextGlyph& g : layout.glyphs) {
        // Blanks can be skipped without shifting the text, since each glyph carries its own pen
        // position.
        if (g.codepoint == U' ' || g.codepoint == U'\n' || g.codepoint == U'\t') continue;
        const GlyphAtlas::Entry& e = p.atlas.get(font, g.codepoint, pixelSize);
        if (e.width <= 0 || e.height <= 0) continue;
        // Bitmap offsets are in screen pixels and the pen in local units. At scale 2, a left
        // offset of 4 moves the glyph 2 units; the matrix then scales it back to 4 pixels.
        glm::vec2 tl = g.pen + glm::vec2(e.left, e.top) * toLocal;
        // The height is subtracted because local y points up, while bitmap rows run downwards.
        glm::vec2 br = tl + glm::vec2(e.width, -e.height) * toLocal;
        Vertex vtl{apply(it.localToScreen, tl), e.uv0, it.color};
        Vertex vtr{apply(it.localToScreen, {br.x, tl.y}), {e.uv1.x, e.uv0.y}, it.color};
        Vertex vbr{apply(it.localToScreen, br), e.uv1, it.color};
        Vertex vbl{apply(it.localToScreen, {tl.x, br.y}), {e.uv0.x, e.uv1.y}, it.color};
        p.quad(vbl, vtl, vtr, vbr);
    }
}

}  // namespace

void DrawInterface(GLRenderer& gl, RenderSystem& rs) {
    UISystem* ui = rs.world().findSystem<UISystem>();
    if (!ui) return;
    const UIDrawList& list = ui->drawList();
    if (list.items.empty()) return;
    // The painter is kept on the GLRenderer, so its program, buffers and glyph atlas last from
    // frame to frame. The cast below relies on nothing but a UiPainter being stored there.
    if (!gl.interface) gl.interface = std::make_unique<UiPainter>();
    UiPainter& p = static_cast<UiPainter&>(*gl.interface);
    gl::Target& screen = gl.screen();
    screen.bind();
    p.begin(gl, screen.width, screen.height);
    for (const UIDrawItem& it : list.items) {
        Graphic* g = it.graphic.get();
        // The graphic may be gone since the list was built, and a fully transparent one would cost
        // a draw for nothing.
        if (!g || it.color.a <= 0) continue;
        // Caught per item, so the elements after a failing one are still drawn and end() is
        // reached to flush and restore the GL state.
        try {
            if (auto* img = dynamic_cast<Image*>(g))
                drawImage(p, gl, it, *img);
            else if (auto* raw = dynamic_cast<RawImage*>(g))
                drawRawImage(p, gl, it, *raw);
            else if (auto* text = dynamic_cast<Text*>(g))
                drawText(p, it, *text);
        } catch (const std::exception& e) {
            // A font that cannot be read is a content problem of that one element.
            Log::Error("render: ", g->object()->path(), ": ", e.what());
        }
    }
    p.end();
}

}  // namespace eng
