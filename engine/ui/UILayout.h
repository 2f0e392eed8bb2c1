// What layout makes of the canvases: the draw list the renderer reads, and raycast hits.
#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIMath.h"

namespace eng {

// One thing to draw, back to front in UIDrawList::items.
struct UIDrawItem {
    Ref<Graphic> graphic;                // an Image, RawImage or Text (test with dynamic_cast)
    bool isShadow = false;               // the graphic drawn again in the shadow's colour, under it
    glm::mat3 localToScreen{1.0f};       // local box space to screen pixels (shadow offset included)
    UIRect localRect;                    // the box in local space (pivot at the origin)
    std::array<glm::vec2, 4> corners{};  // screen pixels: bottom-left, top-left, top-right, bottom-right
    glm::vec4 color{1};                  // colour times transition tint, alpha times canvas groups
    float groupAlpha = 1;                // the canvas groups' share of the alpha
    bool clipped = false;                // drawn only inside clipRect (RectMask2D ancestors)
    UIRect clipRect;                     // screen pixels
    bool raycastable = false;            // can take pointer hits (target, groups, enabled)
    int layer = 0;                       // index in UIDrawList::layers
};

// A run of items drawn by one canvas (a root canvas, or a nested one that overrides sorting).
struct UICanvasLayer {
    Ref<Canvas> canvas;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    Ref<SceneObject> camera;  // camera-space canvases
    float planeDistance = 100;
    float scaleFactor = 1;
    size_t firstItem = 0, itemCount = 0;
};

struct UIDrawList {
    std::vector<UICanvasLayer> layers;  // back to front
    std::vector<UIDrawItem> items;      // back to front
};

// A layer while the canvases are walked, before the layers are sorted (storage kept by the system).
struct UILayerBuild {
    UICanvasLayer info;
    int modeRank = 0;
    std::vector<UIDrawItem> items;
};

struct UIRaycastHit {
    SceneObject* object = nullptr;
    Graphic* graphic = nullptr;
    glm::vec2 localPoint{0};
    int layer = 0;
};

}  // namespace eng
