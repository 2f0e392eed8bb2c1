// Pointer events delivered to UI objects, and the interface components implement to get them.
//
// An event goes to the topmost hit element, or to its nearest ancestor with a component that
// handles that kind of event (handledPointerEvents); every such component on that object gets it.
// Enter and exit go to each object whose sub-tree the pointer entered or left.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace eng {

class SceneObject;

enum class PointerEventType {
    PointerDown, PointerUp, PointerClick, PointerEnter, PointerExit, BeginDrag, Drag, EndDrag, Scroll
};
using PointerEventMask = unsigned;
constexpr PointerEventMask MaskOf(PointerEventType t) { return 1u << static_cast<unsigned>(t); }
constexpr PointerEventMask AllPointerEvents = (1u << 9) - 1;

// The mouse is pointer id -1 (left button); touches use their finger id.
constexpr int MousePointerId = -1;

struct PointerEventData {
    int pointerId = MousePointerId;
    glm::vec2 position{0};       // pixels, origin bottom left
    glm::vec2 delta{0};          // since the last event of this pointer
    glm::vec2 pressPosition{0};  // where it went down
    glm::vec2 scrollDelta{0};
    bool dragging = false;
    int clickCount = 0;
    float clickTime = 0;         // unscaled seconds since start-up of the last click
    Ref<SceneObject> pointerEnter;           // the topmost element under the pointer
    Ref<SceneObject> pointerPress;           // who got the press
    Ref<SceneObject> pointerDrag;            // who got begin-drag
    Ref<SceneObject> pointerCurrentRaycast;  // the hit element this frame
    Ref<SceneObject> pressEventCamera;       // camera object of the pressed canvas (camera space)
    // A handler may mark the event used; controls then leave it alone.
    mutable bool used = false;
    void Use() const { used = true; }
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // Which events this component takes; others bubble on to its ancestors.
    virtual PointerEventMask handledPointerEvents() const = 0;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
    virtual void OnScroll(const PointerEventData&) {}
};

}  // namespace eng
