// Visible UI elements: images, raw images and texts, plus the shadow effect.
//
// These only describe what to draw; the renderer draws them from the UISystem's draw list.
// A graphic with raycastTarget set can be hit by pointers over its box.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture.h"

namespace eng {

class Graphic : public Component {
public:
    glm::vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Multiplied into color by a control's colour transition (see Selectable).
    glm::vec4 tint{1, 1, 1, 1};
    // Hit test of a local point (pivot at the origin) already inside the box; true by default.
    virtual bool HitTest(glm::vec2 local, const UIRect& box) const;
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

struct FillVertex {
    glm::vec2 position;  // local space
    glm::vec2 uv;        // [0, 1] over the box, mapped into the sprite by the renderer
};

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;      // none: a plain coloured box
    ImageType type = ImageType::Simple;  // scene field "imageType"
    FillMethod fillMethod = FillMethod::Radial360;
    // Horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    float fillAmount = 1;  // [0, 1]
    bool fillClockwise = true;
    // The sprite keeps its shape: it is drawn in the largest rectangle of its proportions inside
    // the box, placed by the pivot (centred for a centred pivot).
    bool preserveAspect = false;

    // The part of the box the sprite is drawn in (all of it unless preserveAspect), local space.
    UIRect drawnRect() const;
    // Whether a local point is inside the visible part (the drawn rectangle, cut by the fill when
    // Filled).
    bool FillContains(glm::vec2 local) const;
    // The visible part as a triangle fan (first vertex shared by all triangles); empty when
    // nothing shows. Simple images give the four corners of the box.
    std::vector<FillVertex> FillShape() const;
    // Matches the box's size to the sprite's pixel size.
    void SetNativeSize();
};

class RawImage : public Graphic {
public:
    std::shared_ptr<Texture> texture;  // Texture2D or RenderTexture
    glm::vec4 uvRect{0, 0, 1, 1};      // x, y, width, height in UV space
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextGlyph {
    char32_t codepoint = 0;
    glm::vec2 pen{0};  // local space: left edge on the baseline
    float advance = 0;
};
struct TextLine {
    size_t firstGlyph = 0, glyphCount = 0;
    float width = 0;
    float baseline = 0;  // local y
};
struct TextLayout {
    float fontSize = 0;  // after best fit
    std::vector<TextGlyph> glyphs;
    std::vector<TextLine> lines;
    glm::vec2 size{0};       // extent of the laid-out lines
    bool truncated = false;  // lines dropped by vertical truncation
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;            // UTF-8; '\n' breaks a line
    std::shared_ptr<Font> font;  // none: the default font
    int fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Shrinks (or grows) the size, between min and max, to fit the box.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10, resizeTextMaxSize = 40;

    // Glyph positions in local space for the current text and box. Cost: linear in the text
    // when the text, font, size, spacing, alignment, overflow, best-fit limits or box changed;
    // otherwise the layout made last time. Valid until the next call.
    const TextLayout& Layout() const;
    const Font& usedFont() const;
    // Size the text wants without wrapping (width of the longest line, height of all lines).
    glm::vec2 preferredSize() const;

private:
    // What the cached layout was made from, besides the text.
    struct LayoutKey {
        const Font* font = nullptr;
        int fontSize = 0;
        float lineSpacing = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
        VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
        bool bestFit = false;
        int minSize = 0, maxSize = 0;
        bool boxed = false;  // has a RectTransform
        float x = 0, y = 0, width = 0, height = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey currentKey() const;
    void layOut(TextLayout& out) const;
    mutable LayoutKey laidOutFor_;
    mutable std::string laidOutText_;
    mutable TextLayout layout_;
    mutable bool laidOut_ = false;
};

// Draws the graphic of its object a second time, offset and recoloured, underneath.
class Shadow : public Component {
public:
    glm::vec4 effectColor{0, 0, 0, 0.5f};
    glm::vec2 effectDistance{1, -1};  // canvas units
    bool useGraphicAlpha = true;
};

}  // namespace eng
