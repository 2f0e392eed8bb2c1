// Routing: pointer and touch events delivered to the handlers under them, drags, clicks and the
// scripted click.
#include "engine/ui/UIRouting.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIKinds.h"
#include "engine/ui/UISystem.h"

namespace eng {

namespace {
// The kind bits are looked up first, so the dynamic_cast runs only for components known to be
// handlers.
PointerHandler* handlerOf(Component* c) {
    return (UiKindOf(c) & kUiHandler) ? dynamic_cast<PointerHandler*>(c) : nullptr;
}
}  // namespace

// ---- delivering events -----------------------------------------------------------------------

namespace {
// Tests run from cheap to costly, and handledPointerEvents is asked last. A component that does
// not list the type is passed over, which lets the event travel on to an ancestor.
bool takes(Component* c, PointerEventType type) {
    if (!c->alive() || !(UiKindOf(c) & kUiHandler) || !c->isActiveAndEnabled()) return false;
    auto* h = handlerOf(c);
    return h && (h->handledPointerEvents() & MaskOf(type));
}

bool hasHandler(const SceneObject* o, PointerEventType type) {
    for (auto& c : o->components())
        if (takes(c.get(), type)) return true;
    return false;
}

void call(PointerHandler* h, PointerEventType type, const PointerEventData& e) {
    switch (type) {
        case PointerEventType::PointerDown:
            h->OnPointerDown(e);
            break;
        case PointerEventType::PointerUp:
            h->OnPointerUp(e);
            break;
        case PointerEventType::PointerClick:
            h->OnPointerClick(e);
            break;
        case PointerEventType::PointerEnter:
            h->OnPointerEnter(e);
            break;
        case PointerEventType::PointerExit:
            h->OnPointerExit(e);
            break;
        case PointerEventType::BeginDrag:
            h->OnBeginDrag(e);
            break;
        case PointerEventType::Drag:
            h->OnDrag(e);
            break;
        case PointerEventType::EndDrag:
            h->OnEndDrag(e);
            break;
        case PointerEventType::Scroll:
            h->OnScroll(e);
            break;
    }
}

// Every handler of the kind on the object itself, in component order. Handlers may switch
// things off or destroy them: the list is a snapshot of handles.
bool sendTo(SceneObject* o, PointerEventType type, const PointerEventData& e) {
    if (!o || o->destroyed()) return false;
    std::vector<Ref<Component>> targets;
    for (auto& c : o->components())
        if (takes(c.get(), type)) targets.emplace_back(c.get());
    bool any = false;
    for (auto& r : targets) {
        Component* c = r.get();
        // Asked again just before the call, because an earlier handler in this loop may have
        // destroyed this one or switched it off.
        if (!c || !takes(c, type)) continue;
        call(handlerOf(c), type, e);
        any = true;
    }
    return any;
}

// The nearest active Selectable on the object or an ancestor, so a click on a button's label finds
// the button. A non-interactable one is still returned and ends the search; the caller decides
// what that means.
Selectable* selectableAbove(SceneObject* o) {
    for (Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->object()->components())
            if (c->alive() && (UiKindOf(c.get()) & kUiSelectable) && c->isActiveAndEnabled())
                return static_cast<Selectable*>(c.get());
    return nullptr;
}

}  // namespace

// Climbs from the target to the first object with an active handler for the type. A destroyed or
// null target gives null.
SceneObject* FindPointerHandler(SceneObject* target, PointerEventType type) {
    for (Transform* t = target && !target->destroyed() ? target->transform() : nullptr; t; t = t->parent())
        if (hasHandler(t->object(), type)) return t->object();
    return nullptr;
}

// Only the nearest handling object receives the event; it does not travel further up. The return
// value is that object, which press records as the pressed one.
SceneObject* ExecutePointerEvent(SceneObject* target, PointerEventType type, const PointerEventData& e) {
    SceneObject* h = FindPointerHandler(target, type);
    if (h) sendTo(h, type, e);
    return h;
}

// Raycasts afresh at the pointer's position. A finger that routing does not track yet is looked up
// in the raw input, so the answer is right even before routePointers has seen it.
bool UISystem::IsPointerOverGameObject(int pointerId) {
    if (pointerId == MousePointerId) return mouseSeen_ && Raycast(world_.input().mousePosition()) != nullptr;
    auto it = touches_.find(pointerId);
    if (it != touches_.end()) return Raycast(it->second.data.position) != nullptr;
    for (auto& t : world_.input().touches())
        if (t.fingerId == pointerId) return Raycast(t.position) != nullptr;
    return false;
}

// The pointer refers to live state: a touch's entry is erased when the finger lifts, so do not
// keep it.
const PointerEventData* UISystem::pointerData(int pointerId) const {
    if (pointerId == MousePointerId) return mouseSeen_ ? &mouse_.data : nullptr;
    auto it = touches_.find(pointerId);
    return it == touches_.end() ? nullptr : &it->second.data;
}

// ---- routing ---------------------------------------------------------------------------------

void UISystem::hover(PointerState& p, SceneObject* hit) {
    // The hit object and all its ancestors, deepest first. Moving from one child to another under
    // the same panel thus sends the panel neither exit nor enter, as it is in both chains.
    std::vector<Ref<SceneObject>> chain;
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) chain.emplace_back(t->object());
    auto contains = [](const std::vector<Ref<SceneObject>>& v, const Ref<SceneObject>& o) {
        return std::find(v.begin(), v.end(), o) != v.end();
    };
    std::vector<Ref<SceneObject>> old = std::move(p.hovered);
    // Stored before any handler runs, and as handles, because handlers may destroy objects in
    // either chain.
    p.hovered = chain;
    p.data.pointerEnter = hit;
    // Exits deepest first, enters outermost first.
    for (auto& o : old)
        if (o && !contains(chain, o)) sendTo(o.get(), PointerEventType::PointerExit, p.data);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (*it && !contains(old, *it)) sendTo(it->get(), PointerEventType::PointerEnter, p.data);
}

// Starts a press: hover first, then selection, then PointerDown, so a control is entered before it
// is pressed. The three handlers found here are kept until release and may be three different
// objects, such as a button inside a scrolling list.
void UISystem::press(PointerState& p, glm::vec2 at) {
    SceneObject* hit = Raycast(at);
    p.data.delta = at - p.data.position;
    p.data.position = at;
    p.data.pressPosition = at;
    p.data.used = false;
    p.data.dragging = false;
    p.data.pointerCurrentRaycast = hit;
    hover(p, hit);

    Selectable* sel = selectableAbove(hit);
    // Pressing empty space or a non-interactable control clears the selection.
    SceneObject* want = sel && sel->IsInteractable() ? sel->object() : nullptr;
    if (selected_.get() != want) SetSelectedGameObject(want);

    p.data.pressEventCamera = {};
    // Only the topmost hit matters, so the loop ends after one round; with no hit the camera stays
    // empty.
    for (auto& h : RaycastAll(at)) {
        p.data.pressEventCamera = cameraOfLayer(h.layer);
        break;
    }
    SceneObject* pressed = ExecutePointerEvent(hit, PointerEventType::PointerDown, p.data);
    // Looked up after PointerDown was delivered, so changes made by that handler count.
    p.clickHandler = FindPointerHandler(hit, PointerEventType::PointerClick);
    // With nobody taking the press, the click handler counts as pressed.
    p.pressHandler = pressed ? pressed : p.clickHandler.get();
    p.dragHandler = FindPointerHandler(hit, PointerEventType::Drag);
    p.data.pointerPress = p.pressHandler;
    p.data.pointerDrag = p.dragHandler;
    p.down = true;
    p.dragging = false;
    p.eligibleForClick = true;
    p.clicked.reset();
}

// Updates hover, then drives a drag if the pointer is down. delta is the step since the last
// position, not since the press.
void UISystem::move(PointerState& p, glm::vec2 at) {
    p.data.delta = at - p.data.position;
    p.data.position = at;
    SceneObject* hit = Raycast(at);
    p.data.pointerCurrentRaycast = hit;
    // Hover is recomputed only if the topmost object differs from the front of the chain, or if
    // that front object has been destroyed and its handle is null.
    if (p.hovered.empty() ? hit != nullptr : !p.hovered.front() || p.hovered.front().get() != hit) hover(p, hit);
    if (!p.down || !p.dragHandler) return;
    // Measured from the press point, so slow movement adds up. With a threshold of 10, a press at
    // x = 100 moved to 106 does nothing; at 112 BeginDrag goes out, followed in the same call by a
    // Drag with a delta of 6.
    if (!p.dragging && glm::length(at - p.data.pressPosition) >= dragThreshold) {
        p.dragging = true;
        p.data.dragging = true;
        SceneObject* d = p.dragHandler.get();
        sendTo(d, PointerEventType::BeginDrag, p.data);
        // A drag taken by someone else (a list under a button) ends the press without a click.
        if (p.pressHandler && p.pressHandler != p.dragHandler) {
            sendTo(p.pressHandler.get(), PointerEventType::PointerUp, p.data);
            p.pressHandler.reset();
            p.eligibleForClick = false;
            p.data.pointerPress = {};
        }
    }
    // The handler is checked again, since BeginDrag or PointerUp may have destroyed it. A finger
    // at rest sends no Drag.
    if (p.dragging && p.data.delta != glm::vec2(0) && p.dragHandler)
        sendTo(p.dragHandler.get(), PointerEventType::Drag, p.data);
}

// Ends a press in a fixed order: PointerUp, then the click, then EndDrag. A cancelled release
// still sends the first and last, so that controls can leave their pressed and dragging states.
void UISystem::release(PointerState& p, glm::vec2 at, bool canceled) {
    // Brings hover and drag up to the final position, so the last stretch of a drag is not lost.
    if (at != p.data.position) move(p, at);
    SceneObject* hit = Raycast(at);
    p.data.pointerCurrentRaycast = hit;
    if (p.pressHandler) sendTo(p.pressHandler.get(), PointerEventType::PointerUp, p.data);
    SceneObject* clickNow = FindPointerHandler(hit, PointerEventType::PointerClick);
    // A click needs the same click handler under the pointer at press and release. Sliding from a
    // button's label to its edge still clicks; sliding off does not. If PointerUp destroyed the
    // handler, its handle is null and no click follows.
    if (!canceled && p.eligibleForClick && p.clickHandler && clickNow == p.clickHandler.get()) {
        p.data.clickCount = 1;
        p.data.clickTime = static_cast<float>(world_.time().realtimeSinceStartup);
        sendTo(clickNow, PointerEventType::PointerClick, p.data);
        p.clicked = clickNow;
    }
    if (p.dragging && p.dragHandler) sendTo(p.dragHandler.get(), PointerEventType::EndDrag, p.data);
    // The state is cleared only after the events, as handlers read pointerPress and pointerDrag
    // from the data.
    p.down = false;
    p.dragging = false;
    p.data.dragging = false;
    p.eligibleForClick = false;
    p.pressHandler.reset();
    p.clickHandler.reset();
    p.dragHandler.reset();
    p.data.pointerPress = {};
    p.data.pointerDrag = {};
}

// Feeds one round of input into the pointer states: the mouse first, then each touch, then fingers
// that vanished. Hits are tested against the last built draw list.
void UISystem::routePointers() {
    InputState& in = world_.input();
    glm::vec2 mp = in.mousePosition();
    // Positions come from the window and from scripts; a broken one must not reach the controls.
    auto finite = [](glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
    // Falls back to the last good position, so the pointer appears to stand still.
    if (!finite(mp)) mp = mouse_.data.position;
    // Until the mouse shows some activity it is ignored; otherwise a device without one would
    // hover whatever lies at (0, 0).
    if (!mouseSeen_ && (mp != glm::vec2(0) || in.mouseDelta() != glm::vec2(0) || in.GetMouseButton(0) ||
                        in.GetMouseButtonDown(0) || in.mouseWheel() != 0))
        mouseSeen_ = true;
    if (mouseSeen_) {
        // One branch per call: a button pressed and let go within a single frame is pressed now
        // and released on the next call, so the click is not lost.
        if (in.GetMouseButtonDown(0) && !mouse_.down) {
            // Moving first makes the position current, so PointerDown carries a delta of zero.
            move(mouse_, mp);
            press(mouse_, mp);
        } else if (mouse_.down && !in.GetMouseButton(0)) {
            release(mouse_, mp, false);
        } else {
            move(mouse_, mp);
        }
        if (in.mouseWheel() != 0) {
            mouse_.data.scrollDelta = {0, in.mouseWheel()};
            ExecutePointerEvent(Raycast(mp), PointerEventType::Scroll, mouse_.data);
            // Reset so that later mouse events do not carry an old scroll amount.
            mouse_.data.scrollDelta = {0, 0};
        }
    }

    std::vector<int>& seen = seenFingers_;
    seen.clear();
    for (const Touch& raw : in.touches()) {
        // Noted before the position is checked: a finger with a broken position is still down and
        // must not be dropped as lost below.
        seen.push_back(raw.fingerId);
        Touch t = raw;
        if (!finite(t.position)) {
            auto known = touches_.find(t.fingerId);
            // A new finger has no earlier position to fall back on. Being untracked, its later
            // moves are ignored as well.
            if (known == touches_.end()) continue;
            t.position = known->second.data.position;
        }
        auto found = touches_.find(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began:
                // A repeated Began for a finger already down is ignored, so handlers do not get a
                // second PointerDown without a PointerUp.
                if (found == touches_.end() || !found->second.down) {
                    PointerState& p = touches_[t.fingerId];
                    p.data.pointerId = t.fingerId;
                    p.data.position = t.position;
                    press(p, t.position);
                }
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // A finger that went down before routing was on is not ours.
                if (found != touches_.end() && found->second.down) move(found->second, t.position);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (found != touches_.end()) {
                    if (found->second.down) release(found->second, t.position, t.phase == TouchPhase::Canceled);
                    // A lifted finger hovers nothing, so exits are sent while its state still
                    // exists; only then is the entry erased.
                    hover(found->second, nullptr);
                    touches_.erase(t.fingerId);
                }
                break;
        }
    }
    // Touches dropped without an end (focus lost): let go of them where they were.
    for (auto it = touches_.begin(); it != touches_.end();) {
        if (std::find(seen.begin(), seen.end(), it->first) != seen.end()) {
            ++it;
            continue;
        }
        // Cancelled, so no click results. Passing the stored position means release adds no last
        // move.
        if (it->second.down) release(it->second, it->second.data.position, true);
        hover(it->second, nullptr);
        it = touches_.erase(it);
    }
}

// Plays a full click with a pointer state of its own, so the real mouse and touches keep theirs.
// It does change the current selection, as any press does. The result is the object that received
// the click, or null.
SceneObject* UISystem::ClickAt(glm::vec2 screen) {
    // A script may have changed objects since the last layout, and the raycasts need boxes that
    // match.
    Rebuild();
    PointerState p;
    p.data.pointerId = ScriptPointerId;
    p.data.position = screen;
    press(p, screen);
    release(p, screen, false);
    hover(p, nullptr);
    return p.clicked.get();
}

bool UISystem::ClickPath(const std::string& path, std::string& error) {
    SceneObject* o = world_.Find(path);
    if (!o) {
        // The second lookup only picks the message: it tells an object that is switched off from
        // one that does not exist.
        error = world_.Find(path, true) ? "'" + path + "' is switched off" : "no object '" + path + "'";
        return false;
    }
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) {
        error = "'" + path + "' is not a UI element (it has no RectTransform)";
        return false;
    }
    // The centre is taken in local space, where the pivot is the origin: a box {0, 0, 100, 40}
    // gives (50, 20), which is then mapped to the screen.
    UIRect r = rt->rect();
    glm::vec2 centre = glm::vec2(rt->localToScreen() * glm::vec3(r.center(), 1));
    SceneObject* clicked = ClickAt(centre);
    // Records what actually took the click, which can be another object lying on top, or null.
    Trace::Record("ui_click", {{"path", path},
                               {"x", centre.x},
                               {"y", centre.y},
                               {"clicked", clicked ? nlohmann::json(clicked->path()) : nlohmann::json()}});
    // True means the click was played, not that anything received it; error is written only on the
    // false paths.
    return true;
}

namespace {
// The initialiser exists for its side effect: it registers the verb during static initialisation,
// without a call from elsewhere. A failed click is logged with the script position.
bool verbRegistered = [] {
    RegisterVerb("ui_click", {1, 1, [](World& w, const ScriptCommand& c) {
                                  std::string error;
                                  if (!w.system<UISystem>().ClickPath(c.args[0], error))
                                      Log::Error(c.where, ": ui_click: ", error);
                              }});
    return true;
}();
}  // namespace

}  // namespace eng
