// The UI system's own part: its lifetime and hooks, the canvases it knows, the selection, and what
// kind of UI component a component is. Layout and routing have files of their own (UILayout,
// UIRouting).
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIKinds.h"

namespace eng {

ENG_REGISTER(EventSystem) { r.field("pixelDragThreshold", &EventSystem::pixelDragThreshold); }

// Copies the scene's threshold into the UISystem. A negative one becomes 0, so -3 gives 0; without
// the finite check, NaN would also become 0 and +infinity would pass through.
void EventSystem::Awake() {
    if (std::isfinite(pixelDragThreshold))
        world().system<UISystem>().dragThreshold = std::max(0.0f, pixelDragThreshold);
}

// ---- what a component is --------------------------------------------------------------------

unsigned UiKindOf(const Component* c) {
    // An object's class settles its mask, so the casts run once per class and later calls only
    // look it up. The map has no lock.
    static std::unordered_map<const std::type_info*, unsigned> cache;
    // The dereference gives the most derived type, not Component; c must not be null, as typeid
    // would throw std::bad_typeid.
    const std::type_info* t = &typeid(*c);
    auto it = cache.find(t);
    if (it != cache.end()) return it->second;
    // Bits add up: a class that is both a Graphic and a PointerHandler gets both.
    unsigned k = 0;
    if (dynamic_cast<const Canvas*>(c)) k |= kUiCanvas;
    if (dynamic_cast<const RectTransform*>(c)) k |= kUiRect;
    if (dynamic_cast<const CanvasGroup*>(c)) k |= kUiGroup;
    if (dynamic_cast<const Shadow*>(c)) k |= kUiShadow;
    if (dynamic_cast<const Graphic*>(c)) k |= kUiGraphic;
    if (dynamic_cast<const RectMask2D*>(c)) k |= kUiMask;
    if (dynamic_cast<const PointerHandler*>(c)) k |= kUiHandler;
    if (dynamic_cast<const Selectable*>(c)) k |= kUiSelectable;
    cache.emplace(t, k);
    return k;
}

// ---- the system ------------------------------------------------------------------------------

UISystem::UISystem(World& w) : world_(w) { mouse_.data.pointerId = MousePointerId; }
UISystem::~UISystem() = default;

void UISystem::setScreenSize(glm::vec2 s) {
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || s.x < 1 || s.y < 1) {
        Log::Warn("UI: ignored a screen size of ", s.x, " x ", s.y, " (needs at least 1 x 1)");
        return;
    }
    // Setting the same size again keeps the layout.
    if (s != screen_) built_ = false;
    screen_ = s;
}

// The last two tests cover pointers the router still tracks after their input has ended, so that
// their release is routed against a current layout.
bool UISystem::routingNeedsLayout() const {
    if (!built_) return true;
    const InputState& in = world_.input();
    return !in.touches().empty() || in.mouseDelta() != glm::vec2(0) || in.GetMouseButton(0) ||
           in.GetMouseButtonDown(0) || in.GetMouseButtonUp(0) || in.mouseWheel() != 0 ||
           (!mouseSeen_ && in.mousePosition() != glm::vec2(0)) || !touches_.empty() || mouse_.down;
}

// The layout comes first because routing hit-tests against it.
void UISystem::preFrame() {
    if (!routingEnabled) return;
    if (routingNeedsLayout()) Rebuild();
    routePointers();
}

void UISystem::render() { Rebuild(); }

// Pointers and selection are dropped silently: no release, exit or OnDeselect is sent from here.
void UISystem::sceneUnloading() {
    mouse_ = PointerState{};
    mouse_.data.pointerId = MousePointerId;
    touches_.clear();
    selected_.reset();
    built_ = false;
}

void UISystem::canvasEnabled(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), Ref<Canvas>(c)) == canvases_.end()) canvases_.emplace_back(c);
}
// Also sweeps out references that have become empty.
void UISystem::canvasDisabled(Canvas* c) {
    std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.get() == c; });
}

// A call made from within OnDeselect or OnSelect is dropped, not queued.
void UISystem::SetSelectedGameObject(SceneObject* o) {
    if (selected_.get() == o || selecting_) return;
    // A handler reacting to the change may select again: finish this change first.
    selecting_ = true;
    Ref<SceneObject> old = selected_;
    // Set before the handlers run, so OnDeselect already sees the new selection.
    selected_ = o;
    if (SceneObject* p = old.get())
        for (Selectable* s : p->GetComponents<Selectable>()) s->OnDeselect();
    if (o)
        for (Selectable* s : o->GetComponents<Selectable>()) s->OnSelect();
    selecting_ = false;
}

}  // namespace eng
