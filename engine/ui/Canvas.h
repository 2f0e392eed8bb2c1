// Canvases (where UI boxes are laid out and in which order they are drawn), their scalers,
// canvas groups and rectangular masks.
//
// A root canvas covers the whole logical screen of the UISystem. An overlay canvas is drawn
// over everything; a camera-space canvas is drawn by its camera on a plane planeDistance in
// front of it (laid out and hit-tested exactly like an overlay, since it fills the view).
// Overlays are above camera-space canvases; inside each kind a higher sortingOrder is above,
// and equal orders keep hierarchy order. A nested canvas is drawn with its root unless
// overrideSorting is set.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace eng {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;    // nested canvases only
    Ref<SceneObject> worldCamera;    // camera-space: the object holding the camera
    float planeDistance = 100;       // camera-space: metres in front of the camera

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Canvas units to screen pixels (from the CanvasScaler of the root canvas, else 1).
    float scaleFactor() const;
    // The effective render mode, sort order and camera (a nested canvas uses its root's mode).
    CanvasRenderMode effectiveRenderMode() const;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

class CanvasScaler : public Component {
public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1;                      // constant pixel size
    glm::vec2 referenceResolution{800, 600};    // scale with screen size
    float matchWidthOrHeight = 0;               // 0 width, 1 height, blended in between

    // Canvas units to pixels for a screen of this size (never below a tiny positive value).
    float ScaleFor(glm::vec2 screen) const;
};

// Alpha and interaction for a whole sub-tree. Nested groups multiply alpha and combine the
// flags with "and", up to a group that sets ignoreParentGroups.
class CanvasGroup : public Component {
public:
    float alpha = 1;              // [0, 1]
    bool interactable = true;     // off: buttons and other controls refuse interaction
    bool blocksRaycasts = true;   // off: pointers go through the elements below it
    bool ignoreParentGroups = false;
};

struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
// The combined effect of every enabled CanvasGroup on o and above it.
GroupState GroupStateOf(const SceneObject* o);

// Clips the drawing and the pointer hits of its children to its own box.
class RectMask2D : public Component {};

}  // namespace eng
