// The UI system: layout into a draw list, pointer and touch routing, selection and focus.
//
// Each frame, in stage 1 (after input is polled) it lays out every canvas and routes the mouse
// (left button, pointer id -1) and each touch (its finger id) to the topmost raycast target under
// it: down, up, click (down and up on the same element), enter and exit, begin drag / drag /
// end drag (the element that began the drag keeps getting the drag until release, wherever the
// pointer goes) and the mouse wheel as scroll. In stage 7 it lays out again so the renderer
// (which runs after it in the same stage) reads current boxes, colours and texts from drawList().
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

namespace eng {

// One thing to draw, back to front in UIDrawList::items.
struct UIDrawItem {
    Ref<Graphic> graphic;  // an Image, RawImage or Text (test with dynamic_cast)
    bool isShadow = false; // the graphic drawn again in the shadow's colour, under it
    glm::mat3 localToScreen{1.0f};  // local box space to screen pixels (shadow offset included)
    UIRect localRect;               // the box in local space (pivot at the origin)
    std::array<glm::vec2, 4> corners{};  // screen pixels: bottom-left, top-left, top-right, bottom-right
    glm::vec4 color{1};        // colour times transition tint, alpha times canvas groups
    float groupAlpha = 1;      // the canvas groups' share of the alpha
    bool clipped = false;      // drawn only inside clipRect (RectMask2D ancestors)
    UIRect clipRect;           // screen pixels
    bool raycastable = false;  // can take pointer hits (target, groups, enabled)
    int layer = 0;             // index in UIDrawList::layers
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

struct UIRaycastHit {
    SceneObject* object = nullptr;
    Graphic* graphic = nullptr;
    glm::vec2 localPoint{0};
    int layer = 0;
};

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

    // Internal, for Canvas: the enabled canvases, in the order they were switched on (which
    // breaks ties between equal sorting orders).
    void canvasEnabled(Canvas* c);
    void canvasDisabled(Canvas* c);

private:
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

    World& world_;
    glm::vec2 screen_{1280, 720};
    UIDrawList list_;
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

// Sends an event of a kind to the object (or its nearest ancestor) that handles it.
// Returns the object that took it, or null. Handlers run in component order.
SceneObject* ExecutePointerEvent(SceneObject* target, PointerEventType type, const PointerEventData& e);
// The object that would take an event of this kind starting from target, or null.
SceneObject* FindPointerHandler(SceneObject* target, PointerEventType type);

}  // namespace eng
