/*
 * Works out, in the local space of the box, what images and texts show. For an Image, drawnRect
 * gives the rectangle; FillShape builds the visible triangle fan on it and FillContains answers
 * the same question for one point, so a change to the fill rule belongs in both. For a Text,
 * Layout compares the current inputs with those of its cached result and calls layOut only when
 * they differ. layOut decodes the text, settles the size, breaks lines and places glyphs. That
 * cache is mutable state which const calls overwrite.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace eng {

ENG_ENUM(ImageType, "Simple", "Filled");
ENG_ENUM(FillMethod, "Horizontal", "Vertical", "Radial360");
// layOut does arithmetic on this order, three columns to a row from the top left, so a reordered
// enum would misplace text.
ENG_ENUM(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft",
         "LowerCenter", "LowerRight");
ENG_ENUM(HorizontalWrapMode, "Wrap", "Overflow");
ENG_ENUM(VerticalWrapMode, "Truncate", "Overflow");

ENG_REGISTER(Graphic) {
    r.field("color", &Graphic::color);
    r.field("raycastTarget", &Graphic::raycastTarget);
}
ENG_REGISTER(Image) {
    r.base<Graphic>();
    r.field("sprite", &Image::sprite);
    r.field("imageType", &Image::type);  // "type" names the component in scene files
    r.field("fillMethod", &Image::fillMethod);
    r.field("fillOrigin", &Image::fillOrigin);
    r.field("fillAmount", &Image::fillAmount);
    r.field("fillClockwise", &Image::fillClockwise);
    r.field("preserveAspect", &Image::preserveAspect);
    r.method("SetNativeSize", &Image::SetNativeSize);
}
ENG_REGISTER(RawImage) {
    r.base<Graphic>();
    r.field("texture", &RawImage::texture);
    r.field("uvRect", &RawImage::uvRect);
}
ENG_REGISTER(Text) {
    r.base<Graphic>();
    r.field("text", &Text::text);
    r.field("font", &Text::font);
    r.field("fontSize", &Text::fontSize);
    r.field("lineSpacing", &Text::lineSpacing);
    r.field("alignment", &Text::alignment);
    r.field("horizontalOverflow", &Text::horizontalOverflow);
    r.field("verticalOverflow", &Text::verticalOverflow);
    r.field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    r.field("resizeTextMinSize", &Text::resizeTextMinSize);
    r.field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}
ENG_REGISTER(Shadow) {
    r.field("effectColor", &Shadow::effectColor);
    r.field("effectDistance", &Shadow::effectDistance);
    r.field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

// A plain box test: the fill of an Image plays no part here, FillContains covers that.
bool Graphic::HitTest(glm::vec2 local, const UIRect& box) const { return box.contains(local); }

// ---- image fill ------------------------------------------------------------------------------

namespace {
constexpr float kTwoPi = glm::two_pi<float>();

// The radial origin as an angle (counter-clockwise from +X): bottom, right, top, left.
float originAngle(int origin) {
    // The mask brings any integer into 0 to 3: 4 counts as bottom and -1 as left.
    switch (origin & 3) {
        case 0:
            return -glm::half_pi<float>();
        case 1:
            return 0;
        case 2:
            return glm::half_pi<float>();
        default:
            return glm::pi<float>();
    }
}

// Where a ray from the centre of the unit square at an angle leaves it.
glm::vec2 squareEdge(float angle) {
    glm::vec2 d{std::cos(angle), std::sin(angle)};
    // Dividing by the larger component puts the point on a side: 0 degrees gives (1, 0.5), 45
    // degrees gives (1, 1). That component is at least about 0.7, so it is never a division by
    // zero.
    float m = std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d * (0.5f / m);
}

// Out of range or not a number: nothing below 0, everything above 1.
float amountOf(float f) { return std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : (f > 0 ? 1.0f : 0.0f); }

float wrap(float a) {
    // fmod keeps the sign of its input, hence the shift below: -90 degrees becomes 270.
    a = std::fmod(a, kTwoPi);
    return a < 0 ? a + kTwoPi : a;
}
}  // namespace

UIRect Image::drawnRect() const {
    // Not checked for null, so callers test rectTransform() first, as FillContains and FillShape
    // do.
    RectTransform* rt = rectTransform();
    UIRect r = rt->rect();
    // The form !(x > 0) also holds for NaN, so such sizes give the whole box and never reach the
    // divisions below.
    if (!preserveAspect || !sprite || !(sprite->width > 0) || !(sprite->height > 0) || !(r.width > 0) ||
        !(r.height > 0))
        return r;
    float aspect = sprite->width / sprite->height;
    // The spare length is shared out by the pivot. A square sprite in a 200 by 100 box with a
    // centred pivot gets w = 100, and x moves from -100 to -50.
    if (r.width > r.height * aspect) {
        float w = r.height * aspect;
        r.x += (r.width - w) * rt->pivot.x;
        r.width = w;
    } else {
        float h = r.width / aspect;
        r.y += (r.height - h) * rt->pivot.y;
        r.height = h;
    }
    return r;
}

bool Image::FillContains(glm::vec2 local) const {
    if (!rectTransform()) return false;
    UIRect r = drawnRect();
    if (!r.contains(local)) return false;
    if (type != ImageType::Filled) return true;
    float amount = amountOf(fillAmount);
    // Without this exit an amount of 0 would still accept the points on the starting edge and the
    // centre.
    if (amount <= 0) return false;
    if (amount >= 1) return true;
    glm::vec2 uv{r.width > 0 ? (local.x - r.x) / r.width : 0, r.height > 0 ? (local.y - r.y) / r.height : 0};
    switch (fillMethod) {
        case FillMethod::Horizontal:
            return fillOrigin == 1 ? uv.x >= 1 - amount : uv.x <= amount;
        case FillMethod::Vertical:
            return fillOrigin == 1 ? uv.y >= 1 - amount : uv.y <= amount;
        case FillMethod::Radial360: {
            glm::vec2 d = uv - glm::vec2(0.5f);
            // The centre has no direction; it is part of every radial fill above 0.
            if (d == glm::vec2(0)) return true;
            float a = std::atan2(d.y, d.x), o = originAngle(fillOrigin);
            // The angle from the origin to the point, measured the way the fill runs. With origin
            // bottom and clockwise, a point straight left of the centre is at 90 degrees, so it
            // shows from an amount of 0.25. Angles are taken in uv space to agree with FillShape
            // in boxes that are not square.
            float swept = fillClockwise ? wrap(o - a) : wrap(a - o);
            return swept <= amount * kTwoPi + 1e-6f;
        }
    }
    return true;
}

std::vector<FillVertex> Image::FillShape() const {
    std::vector<FillVertex> out;
    if (!rectTransform()) return out;
    UIRect r = drawnRect();
    auto vert = [&](glm::vec2 uv) { out.push_back({r.min() + uv * r.size(), uv}); };
    auto quad = [&](glm::vec2 a, glm::vec2 b) {
        vert(a);
        vert({a.x, b.y});
        vert(b);
        vert({b.x, a.y});
    };
    float amount = amountOf(fillAmount);
    if (type != ImageType::Filled || amount >= 1) {
        quad({0, 0}, {1, 1});
        return out;
    }
    if (amount <= 0) return out;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == 1)
                quad({1 - amount, 0}, {1, 1});
            else
                quad({0, 0}, {amount, 1});
            break;
        case FillMethod::Vertical:
            if (fillOrigin == 1)
                quad({0, 1 - amount}, {1, 1});
            else
                quad({0, 0}, {1, amount});
            break;
        // The fan runs from the centre to the start of the sweep, through each corner passed, to
        // its end. Amount 0.25 clockwise from the bottom gives (0.5, 0.5), (0.5, 0), (0, 0), (0,
        // 0.5). Without the corner vertex the edge would cut straight across.
        case FillMethod::Radial360: {
            float start = originAngle(fillOrigin);
            float dir = fillClockwise ? -1.0f : 1.0f;
            float sweep = amount * kTwoPi;
            vert({0.5f, 0.5f});
            vert(squareEdge(start));
            // Corners of the square lie at 45 degrees plus multiples of 90.
            std::vector<float> corners;
            for (int k = 0; k < 4; ++k) {
                float c = glm::quarter_pi<float>() + k * glm::half_pi<float>();
                float along = wrap(dir * (c - start));
                // A corner on the end of the sweep is left out, as the last vertex lands there
                // anyway.
                if (along > 1e-6f && along < sweep - 1e-6f) corners.push_back(along);
            }
            // The loop finds corners counter-clockwise from 45 degrees; the fan needs them in the
            // order the sweep meets them, or its triangles would overlap.
            std::sort(corners.begin(), corners.end());
            for (float along : corners) vert(squareEdge(start + dir * along));
            vert(squareEdge(start + dir * sweep));
            break;
        }
    }
    return out;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // Axis 0 is the width and 1 the height; one sprite pixel becomes one canvas unit.
    rt->SetSizeWithCurrentAnchors(0, sprite->width);
    rt->SetSizeWithCurrentAnchors(1, sprite->height);
}

// ---- text layout -----------------------------------------------------------------------------

const Font& Text::usedFont() const { return font ? *font : *Font::Default(); }

namespace {
struct Line {
    std::u32string chars;
    float width = 0;
};

float widthOf(const Font& f, const std::u32string& s, size_t a, size_t b, float size) {
    float w = 0;
    for (size_t i = a; i < b; ++i) {
        // The first character gets no kerning, because its left neighbour is outside the range.
        if (i > a) w += f.kerning(s[i - 1], s[i], size);
        w += f.advance(s[i], size);
    }
    return w;
}

// Greedy word wrap; a word wider than the box is broken between characters.
std::vector<Line> breakLines(const Font& f, const std::u32string& text, float size, bool wrap, float maxWidth) {
    // Holds at least one line on return, even for empty text, so callers can take size() - 1
    // without wrapping around. "a\n" gives two lines, the second empty.
    std::vector<Line> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find(U'\n', start);
        std::u32string para = text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
        if (!para.empty() && para.back() == U'\r') para.pop_back();
        if (!wrap || widthOf(f, para, 0, para.size(), size) <= maxWidth) {
            lines.push_back({para, widthOf(f, para, 0, para.size(), size)});
        } else {
            size_t i = 0;
            while (i < para.size()) {
                // Longest run from i that fits, preferring to end at a space.
                size_t j = i, lastSpace = std::u32string::npos;
                float w = 0;
                while (j < para.size()) {
                    float add = f.advance(para[j], size) + (j > i ? f.kerning(para[j - 1], para[j], size) : 0);
                    // The first character is taken even when it is wider than the box, so each
                    // pass moves forward. Spaces may run past the edge, since they are trimmed
                    // from the piece afterwards.
                    if (w + add > maxWidth && j > i && para[j] != U' ') break;
                    if (para[j] == U' ') lastSpace = j;
                    w += add;
                    ++j;
                }
                size_t cut = j;
                // Goes back to the last space when a word was cut: if "hello big wo" of "hello big
                // world" fits, the line is "hello big" and the next starts at "world". A space at
                // i itself is no use, as the line would be empty.
                if (j < para.size() && lastSpace != std::u32string::npos && lastSpace > i) cut = lastSpace;
                std::u32string piece = para.substr(i, cut - i);
                while (!piece.empty() && piece.back() == U' ') piece.pop_back();
                // Measured again because w may include trimmed spaces or a word moved to the next
                // line.
                lines.push_back({piece, widthOf(f, piece, 0, piece.size(), size)});
                i = cut;
                while (i < para.size() && para[i] == U' ') ++i;
            }
            // Reached when the box width is negative, where even an empty paragraph does not fit.
            if (para.empty()) lines.push_back({});
        }
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
    return lines;
}
}  // namespace

// Must cover every input of layOut apart from the text. A setting added there but not here would
// leave the old layout in use after a change.
Text::LayoutKey Text::currentKey() const {
    LayoutKey k;
    k.font = &usedFont();
    k.fontSize = fontSize;
    k.lineSpacing = lineSpacing;
    k.alignment = alignment;
    k.horizontalOverflow = horizontalOverflow;
    k.verticalOverflow = verticalOverflow;
    k.bestFit = resizeTextForBestFit;
    k.minSize = resizeTextMinSize;
    k.maxSize = resizeTextMaxSize;
    if (RectTransform* rt = rectTransform()) {
        UIRect box = rt->rect();
        // Tells a box of zero size from having no box at all.
        k.boxed = true;
        k.x = box.x;
        k.y = box.y;
        k.width = box.width;
        k.height = box.height;
    }
    return k;
}

const TextLayout& Text::Layout() const {
    LayoutKey k = currentKey();
    if (laidOut_ && k == laidOutFor_ && laidOutText_ == text) return layout_;
    // layOut appends to the lists and may return early, so it needs an empty result to start from.
    layout_ = TextLayout{};
    layOut(layout_);
    laidOutFor_ = k;
    laidOutText_ = text;
    laidOut_ = true;
    return layout_;
}

void Text::layOut(TextLayout& out) const {
    const Font& f = usedFont();
    RectTransform* rt = rectTransform();
    UIRect box = rt ? rt->rect() : UIRect{};
    std::u32string chars = DecodeUtf8(text);
    bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap && rt;
    float spacing = std::isfinite(lineSpacing) ? lineSpacing : 1.0f;

    auto fits = [&](float size) {
        auto lines = breakLines(f, chars, size, wrap, box.width);
        // Line steps between baselines, plus one full glyph height; descent is negative, so
        // subtracting adds it. Three lines with a step of 12, ascent 8 and descent -2 need 24 + 10
        // = 34.
        float h = f.lineHeight(size) * spacing * (lines.size() - 1) + (f.ascent(size) - f.descent(size));
        if (h > box.height + 1e-3f) return false;
        for (auto& l : lines)
            if (l.width > box.width + 1e-3f) return false;
        return true;
    };
    float size = static_cast<float>(std::max(fontSize, 0));
    if (resizeTextForBestFit && rt) {
        // With the limits reversed, say min 20 and max 10, only the max of 10 is tried.
        int lo = std::max(1, std::min(resizeTextMinSize, resizeTextMaxSize));
        int hi = std::max(lo, resizeTextMaxSize);
        int best = lo;
        // Binary search for the largest whole size that fits, taking it that smaller sizes fit
        // too. If 23 is the largest in 10 to 40, it tries 25, 17, 21, 23 and 24. When nothing
        // fits, best stays at the lower limit.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (fits(static_cast<float>(mid))) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = static_cast<float>(best);
    }
    // Set before the early return, so an empty text still reports its size.
    out.fontSize = size;
    if (size <= 0 || chars.empty()) return;

    std::vector<Line> lines = breakLines(f, chars, size, wrap, box.width);
    float lh = f.lineHeight(size) * spacing;
    float asc = f.ascent(size), desc = f.descent(size);
    // Keeps only whole lines. With a step of 12, glyph height 10 and a box 30 high, the lines need
    // 10, 22 and 34, so two stay. A box lower than one line keeps none.
    if (verticalOverflow == VerticalWrapMode::Truncate && rt) {
        size_t keep = 0;
        while (keep < lines.size() && lh * keep + (asc - desc) <= box.height + 1e-3f) ++keep;
        if (keep < lines.size()) {
            out.truncated = true;
            lines.resize(keep);
        }
    }
    if (lines.empty()) return;
    float blockH = lh * (lines.size() - 1) + (asc - desc);
    // MiddleRight is 5: column 5 % 3 = 2 (right), row 5 / 3 = 1 (middle).
    int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float top = row == 0 ? box.y + box.height : row == 1 ? box.center().y + blockH * 0.5f : box.y + blockH;
    float widest = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        TextLine tl;
        tl.firstGlyph = out.glyphs.size();
        tl.glyphCount = l.chars.size();
        tl.width = l.width;
        // y points up, so the first baseline is one ascent below the top and later ones go down
        // from there.
        tl.baseline = top - asc - lh * i;
        float x = col == 0 ? box.x : col == 1 ? box.center().x - l.width * 0.5f : box.x + box.width - l.width;
        for (size_t k = 0; k < l.chars.size(); ++k) {
            // Adds the same amounts as widthOf; otherwise centred and right-aligned lines would
            // not end where their width says.
            if (k) x += f.kerning(l.chars[k - 1], l.chars[k], size);
            float adv = f.advance(l.chars[k], size);
            out.glyphs.push_back({l.chars[k], {x, tl.baseline}, adv});
            x += adv;
        }
        widest = std::max(widest, l.width);
        out.lines.push_back(tl);
    }
    out.size = {widest, blockH};
}

glm::vec2 Text::preferredSize() const {
    const Font& f = usedFont();
    float size = static_cast<float>(std::max(fontSize, 0));
    // Uses fontSize even when best fit is on, and breaks only at '\n'; the width of 0 is ignored
    // without wrapping. Empty text yields width 0 and the height of one line.
    auto lines = breakLines(f, DecodeUtf8(text), size, false, 0);
    float w = 0;
    for (auto& l : lines) w = std::max(w, l.width);
    float spacing = std::isfinite(lineSpacing) ? lineSpacing : 1.0f;
    return {w, f.lineHeight(size) * spacing * (lines.size() - 1) + (f.ascent(size) - f.descent(size))};
}

}  // namespace eng
