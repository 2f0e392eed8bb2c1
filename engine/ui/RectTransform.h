// The layout box of a UI object, relative to its parent's box.
//
// Anchors (fractions of the parent box) pin the corners; anchoredPosition places the pivot
// relative to the anchors' reference point; sizeDelta is what the size adds to the anchors'
// span. Scale and rotation about Z come from the object's own Transform (localScale, local
// Euler Z); its localPosition is not used by layout. Units are canvas units; the canvas
// scale maps them to screen pixels. Everything is computed on demand from the current values,
// so it is always up to date (cost: one step per ancestor).
#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UIMath.h"

namespace eng {

class Canvas;

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0, 0};
    glm::vec2 sizeDelta{100, 100};

    // The box in its own local space, the pivot at the origin (canvas units).
    UIRect rect() const;
    // From local space to screen pixels (2D affine, column-major).
    glm::mat3 localToScreen() const;
    // Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> screenCorners() const;
    // Axis-aligned bounds of the corners in screen pixels.
    UIRect screenRect() const;
    // The canvas this box is laid out in (the nearest enabled Canvas on it or above); may be null.
    Canvas* canvas() const;
    RectTransform* parentRect() const;

    // Where the pivot is in screen pixels; setting it moves anchoredPosition only.
    glm::vec2 screenPosition() const;
    void setScreenPosition(glm::vec2 screen);
    // Size in canvas units along each axis; keeps the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Corner offsets from the anchors (min: bottom-left, max: top-right).
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void setOffsetMin(glm::vec2 v);
    void setOffsetMax(glm::vec2 v);

    // Internal: the parent's box in the parent's local space and parent-to-screen matrix.
    struct Frame {
        UIRect parent;
        glm::mat3 parentToScreen{1.0f};
    };
    Frame parentFrame() const;
    // Local-to-parent matrix, given the parent's box.
    glm::mat3 localToParent(const UIRect& parent) const;
    UIRect rectIn(const UIRect& parent) const;
};

}  // namespace eng
