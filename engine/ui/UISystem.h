// The UI system: layout into a draw list, pointer and touch routing, selection and focus.
//
// Each frame, in stage 1 (after input is polled) it routes the mouse (left button, pointer id -1)
// and each touch (its finger id) to the topmost raycast target under it: down, up, click (down
// and up on the same element), enter and exit, begin drag / drag / end drag (the element that
// began the drag keeps getting the drag until release, wherever the pointer goes) and the mouse
// wheel as scroll. In stage 7 it lays out every canvas so the renderer (which runs after it in
// the same stage) reads current boxes, colours and texts from drawList(). The layout is made once
// a frame: stage 1 lays out again only when a pointer acts (a finger is down or lifts, the mouse
// moves, presses or scrolls), after a scene load or a new screen size, and before the first
// layout; a still mouse hovers over the last frame's layout.
//
// Nothing here draws. Cost: layout and hit tests are linear in the number of UI objects.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRouting.h"

namespace eng {

class UISystem : public System {
public:
    explicit UISystem(World& w);
    ~UISystem() override;
    SystemOrder order() const override { return SystemOrder::UI; }
    void preFrame() override;
    void render() override;
    void sceneUnloading() override;

    // Logical screen size in pixels (default 1280 x 720); the window sets it.
    glm::vec2 screenSize() const { return screen_; }
    void setScreenSize(glm::vec2 s);
    // Pixels a pressed pointer must move before a drag begins.
    float dragThreshold = 5;
    // Routing on or off (layout still runs).
    bool routingEnabled = true;

    // Lays out every canvas now.
    void Rebuild();
    const UIDrawList& drawList() const { return list_; }

    // Raycast targets under a screen point, topmost first; stops at (and includes) nothing
    // below what blocks: every hit is listed, in order.
    std::vector<UIRaycastHit> RaycastAll(glm::vec2 screen);
    // The topmost raycast target under the point, or null.
    SceneObject* Raycast(glm::vec2 screen);
    // Whether the pointer (mouse -1 or a finger id) is over a raycast target now.
    bool IsPointerOverGameObject(int pointerId = MousePointerId);

    SceneObject* currentSelectedGameObject() const { return selected_.get(); }
    // Deselects the old one (OnDeselect), selects the new one (OnSelect); null clears.
    void SetSelectedGameObject(SceneObject* o);
    // What the router knows about a pointer that is down or hovering; null when unknown.
    const PointerEventData* pointerData(int pointerId) const;

    // A press and release at a screen point through the routing, with its own pointer id, as
    // a finger would do. Returns the object that got the click, or null.
    SceneObject* ClickAt(glm::vec2 screen);
    // ClickAt the centre of the object's box. Returns false with a message for an unknown
    // path or an object without a box.
    bool ClickPath(const std::string& path, std::string& error);

    // Pointer id used by ClickAt.
    static constexpr int ScriptPointerId = -2;

private:
    friend class Canvas;

    // For Canvas: the enabled canvases, in the order they were switched on (which breaks ties
    // between equal sorting orders).
    void canvasEnabled(Canvas* c);
    void canvasDisabled(Canvas* c);

    struct PointerState {
        PointerEventData data;
        bool down = false;
        bool dragging = false;
        bool eligibleForClick = false;
        Ref<SceneObject> pressHandler, clickHandler, dragHandler;
        std::vector<Ref<SceneObject>> hovered;  // the hit object and its ancestors
        Ref<SceneObject> clicked;               // what the last release clicked
    };
    void routePointers();
    void press(PointerState& p, glm::vec2 at);
    void move(PointerState& p, glm::vec2 at);
    void release(PointerState& p, glm::vec2 at, bool canceled);
    void hover(PointerState& p, SceneObject* hit);
    Ref<SceneObject> cameraOfLayer(int layer) const;

    // Whether this frame's routing needs the UI laid out again (see preFrame).
    bool routingNeedsLayout() const;

    World& world_;
    glm::vec2 screen_{1280, 720};
    UIDrawList list_;
    bool built_ = false;                // list_ is the last layout, and nothing since calls for a new one
    std::vector<UILayerBuild> builds_;  // storage of Rebuild, kept between frames
    size_t buildCount_ = 0;
    std::vector<Canvas*> rootScratch_;
    std::vector<size_t> orderScratch_;
    std::vector<int> seenFingers_;          // storage of routePointers
    std::vector<glm::mat3> screenToLocal_;  // per item, for hit tests
    std::vector<Ref<Canvas>> canvases_;
    PointerState mouse_;
    bool mouseSeen_ = false;
    std::map<int, PointerState> touches_;
    Ref<SceneObject> selected_;
    bool selecting_ = false;
};

// Marks a scene's event system and carries its settings into the UISystem when it wakes.
class EventSystem : public Component {
public:
    float pixelDragThreshold = 5;

private:
    void Awake() override;
};

}  // namespace eng
