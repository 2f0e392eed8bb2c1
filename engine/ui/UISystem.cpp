#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIKinds.h"

namespace eng {

ENG_REGISTER(EventSystem) { r.field("pixelDragThreshold", &EventSystem::pixelDragThreshold); }

void EventSystem::Awake() {
    if (std::isfinite(pixelDragThreshold)) world().system<UISystem>().dragThreshold = std::max(0.0f, pixelDragThreshold);
}

// ---- what a component is --------------------------------------------------------------------

unsigned UiKindOf(const Component* c) {
    static std::unordered_map<const std::type_info*, unsigned> cache;
    const std::type_info* t = &typeid(*c);
    auto it = cache.find(t);
    if (it != cache.end()) return it->second;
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

namespace {
unsigned kindOf(const Component* c) { return UiKindOf(c); }
constexpr unsigned kCanvas = kUiCanvas, kRect = kUiRect, kGroup = kUiGroup, kShadow = kUiShadow,
                   kGraphic = kUiGraphic, kMask = kUiMask, kHandler = kUiHandler, kSelectable = kUiSelectable;

PointerHandler* handlerOf(Component* c) {
    return (kindOf(c) & kHandler) ? dynamic_cast<PointerHandler*>(c) : nullptr;
}
}  // namespace

// ---- delivering events -----------------------------------------------------------------------

namespace {
bool takes(Component* c, PointerEventType type) {
    if (!c->alive() || !(kindOf(c) & kHandler) || !c->isActiveAndEnabled()) return false;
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
        case PointerEventType::PointerDown: h->OnPointerDown(e); break;
        case PointerEventType::PointerUp: h->OnPointerUp(e); break;
        case PointerEventType::PointerClick: h->OnPointerClick(e); break;
        case PointerEventType::PointerEnter: h->OnPointerEnter(e); break;
        case PointerEventType::PointerExit: h->OnPointerExit(e); break;
        case PointerEventType::BeginDrag: h->OnBeginDrag(e); break;
        case PointerEventType::Drag: h->OnDrag(e); break;
        case PointerEventType::EndDrag: h->OnEndDrag(e); break;
        case PointerEventType::Scroll: h->OnScroll(e); break;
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
        if (!c || !takes(c, type)) continue;
        call(handlerOf(c), type, e);
        any = true;
    }
    return any;
}

Selectable* selectableAbove(SceneObject* o) {
    for (Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->object()->components())
            if (c->alive() && (kindOf(c.get()) & kSelectable) && c->isActiveAndEnabled())
                return static_cast<Selectable*>(c.get());
    return nullptr;
}

glm::mat3 translate2(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1);
    return m;
}
}  // namespace

SceneObject* FindPointerHandler(SceneObject* target, PointerEventType type) {
    for (Transform* t = target && !target->destroyed() ? target->transform() : nullptr; t; t = t->parent())
        if (hasHandler(t->object(), type)) return t->object();
    return nullptr;
}

SceneObject* ExecutePointerEvent(SceneObject* target, PointerEventType type, const PointerEventData& e) {
    SceneObject* h = FindPointerHandler(target, type);
    if (h) sendTo(h, type, e);
    return h;
}

// ---- the system ------------------------------------------------------------------------------

UISystem::UISystem(World& w) : world_(w) { mouse_.data.pointerId = MousePointerId; }
UISystem::~UISystem() = default;

void UISystem::setScreenSize(glm::vec2 s) {
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || s.x < 1 || s.y < 1) {
        Log::Warn("UI: ignored a screen size of ", s.x, " x ", s.y, " (needs at least 1 x 1)");
        return;
    }
    screen_ = s;
}

void UISystem::preFrame() {
    Rebuild();
    if (routingEnabled) routePointers();
}

void UISystem::render() { Rebuild(); }

void UISystem::sceneUnloading() {
    mouse_ = PointerState{};
    mouse_.data.pointerId = MousePointerId;
    touches_.clear();
    selected_.reset();
}

// ---- layout ----------------------------------------------------------------------------------

namespace {
struct Walk {
    UIRect rect;
    glm::mat3 toScreen{1.0f};
    GroupState group;
    bool clipped = false;
    UIRect clip;
    int layer = 0;
};

struct LayerBuild {
    UICanvasLayer info;
    int modeRank = 0;
    std::vector<UIDrawItem> items;
};

std::array<glm::vec2, 4> cornersOf(const glm::mat3& m, const UIRect& r) {
    auto at = [&](float x, float y) { return glm::vec2(m * glm::vec3(x, y, 1)); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

UIRect boundsOf(const std::array<glm::vec2, 4>& c) {
    glm::vec2 mn = c[0], mx = c[0];
    for (auto& p : c) {
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

void walk(SceneObject* o, Walk w, bool isRoot, std::vector<LayerBuild>& layers) {
    // One pass sorts the object's components; most UI objects have two or three.
    Canvas* canvas = nullptr;
    RectTransform* rt = nullptr;
    bool masks = false;
    constexpr size_t kMax = 8;
    Graphic* graphics[kMax];
    Shadow* shadows[kMax];
    size_t nGraphics = 0, nShadows = 0;
    for (auto& cp : o->components()) {
        Component* c = cp.get();
        if (!c->alive()) continue;
        unsigned k = kindOf(c);
        if (!k) continue;
        if ((k & kCanvas) && !canvas) canvas = static_cast<Canvas*>(c);
        if ((k & kRect) && !rt) rt = static_cast<RectTransform*>(c);
        if (!c->enabled()) continue;
        if (k & kGroup) {
            auto* g = static_cast<CanvasGroup*>(c);
            if (g->ignoreParentGroups) w.group = GroupState{};
            w.group.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            w.group.interactable = w.group.interactable && g->interactable;
            w.group.blocksRaycasts = w.group.blocksRaycasts && g->blocksRaycasts;
        }
        if ((k & kShadow) && nShadows < kMax) shadows[nShadows++] = static_cast<Shadow*>(c);
        if ((k & kGraphic) && nGraphics < kMax) graphics[nGraphics++] = static_cast<Graphic*>(c);
        if (k & kMask) masks = true;
    }
    if (!isRoot) {
        if (canvas) {
            if (!canvas->enabled()) return;
            if (canvas->overrideSorting) {
                LayerBuild lb;
                lb.info = layers[w.layer].info;
                lb.info.canvas = canvas;
                lb.info.sortingOrder = canvas->sortingOrder;
                lb.modeRank = layers[w.layer].modeRank;
                layers.push_back(std::move(lb));
                w.layer = static_cast<int>(layers.size()) - 1;
            }
        }
        if (rt) {
            UIRect parent = w.rect;
            w.rect = rt->rectIn(parent);
            w.toScreen = w.toScreen * rt->localToParent(parent);
        }
    }
    auto corners = cornersOf(w.toScreen, w.rect);
    for (size_t gi = 0; gi < nGraphics; ++gi) {
        Graphic* g = graphics[gi];
        glm::vec4 color = g->color * g->tint;
        for (size_t si = 0; si < nShadows; ++si) {
            Shadow* s = shadows[si];
            UIDrawItem it;
            it.graphic = g;
            it.isShadow = true;
            it.localToScreen = w.toScreen * translate2(s->effectDistance);
            it.localRect = w.rect;
            it.corners = cornersOf(it.localToScreen, w.rect);
            it.color = s->effectColor;
            if (s->useGraphicAlpha) it.color.a *= color.a;
            it.color.a *= w.group.alpha;
            it.groupAlpha = w.group.alpha;
            it.clipped = w.clipped;
            it.clipRect = w.clip;
            it.layer = w.layer;
            layers[w.layer].items.push_back(std::move(it));
        }
        UIDrawItem it;
        it.graphic = g;
        it.localToScreen = w.toScreen;
        it.localRect = w.rect;
        it.corners = corners;
        it.color = color;
        it.color.a *= w.group.alpha;
        it.groupAlpha = w.group.alpha;
        it.clipped = w.clipped;
        it.clipRect = w.clip;
        it.raycastable = g->raycastTarget && w.group.blocksRaycasts;
        it.layer = w.layer;
        layers[w.layer].items.push_back(std::move(it));
    }
    if (masks) {
        UIRect b = boundsOf(corners);
        w.clip = w.clipped ? w.clip.intersect(b) : b;
        w.clipped = true;
    }
    for (Transform* t : o->transform()->children()) {
        SceneObject* co = t->object();
        if (co->activeSelf() && !co->destroyed()) walk(co, w, false, layers);
    }
}
}  // namespace

void UISystem::Rebuild() {
    std::vector<LayerBuild> layers;
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> roots;
    for (auto& r : canvases_)
        if (r->isActiveAndEnabled() && r->isRootCanvas()) roots.push_back(r.get());
    for (Canvas* c : roots) {
        LayerBuild lb;
        lb.info.canvas = c;
        lb.info.renderMode = c->renderMode;
        lb.info.sortingOrder = c->sortingOrder;
        lb.info.camera = c->worldCamera;
        lb.info.planeDistance = c->planeDistance;
        float s = c->scaleFactor();
        lb.info.scaleFactor = s;
        lb.modeRank = c->renderMode == CanvasRenderMode::ScreenSpaceOverlay ? 1 : 0;
        layers.push_back(std::move(lb));
        Walk w;
        glm::vec2 size = screen_ / s;
        w.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        w.toScreen = translate2(screen_ * 0.5f) * glm::mat3(glm::vec3(s, 0, 0), glm::vec3(0, s, 0), glm::vec3(0, 0, 1));
        w.layer = static_cast<int>(layers.size()) - 1;
        walk(c->object(), w, true, layers);
    }
    std::vector<size_t> order(layers.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (layers[a].modeRank != layers[b].modeRank) return layers[a].modeRank < layers[b].modeRank;
        return layers[a].info.sortingOrder < layers[b].info.sortingOrder;
    });
    list_.layers.clear();
    list_.items.clear();
    screenToLocal_.clear();
    for (size_t i : order) {
        LayerBuild& lb = layers[i];
        lb.info.firstItem = list_.items.size();
        lb.info.itemCount = lb.items.size();
        int index = static_cast<int>(list_.layers.size());
        for (auto& it : lb.items) {
            it.layer = index;
            float det = glm::determinant(it.localToScreen);
            screenToLocal_.push_back(std::isfinite(det) && std::abs(det) > 1e-12f ? glm::inverse(it.localToScreen)
                                                                                    : glm::mat3(0.0f));
            list_.items.push_back(std::move(it));
        }
        list_.layers.push_back(std::move(lb.info));
    }
}

std::vector<UIRaycastHit> UISystem::RaycastAll(glm::vec2 screen) {
    std::vector<UIRaycastHit> hits;
    for (size_t k = list_.items.size(); k-- > 0;) {
        const UIDrawItem& it = list_.items[k];
        if (!it.raycastable || it.isShadow) continue;
        if (it.clipped && !it.clipRect.contains(screen)) continue;
        const glm::mat3& inv = screenToLocal_[k];
        if (inv[2][2] == 0) continue;  // scaled to nothing
        glm::vec2 local = glm::vec2(inv * glm::vec3(screen, 1));
        if (!it.localRect.contains(local)) continue;
        Graphic* g = it.graphic.get();
        if (!g || !g->isActiveAndEnabled() || !g->HitTest(local, it.localRect)) continue;
        hits.push_back({g->object(), g, local, it.layer});
    }
    return hits;
}

void UISystem::canvasEnabled(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), Ref<Canvas>(c)) == canvases_.end()) canvases_.emplace_back(c);
}
void UISystem::canvasDisabled(Canvas* c) {
    std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.get() == c; });
}

SceneObject* UISystem::Raycast(glm::vec2 screen) {
    for (size_t k = list_.items.size(); k-- > 0;) {
        const UIDrawItem& it = list_.items[k];
        if (!it.raycastable || it.isShadow) continue;
        if (it.clipped && !it.clipRect.contains(screen)) continue;
        const glm::mat3& inv = screenToLocal_[k];
        if (inv[2][2] == 0) continue;
        glm::vec2 local = glm::vec2(inv * glm::vec3(screen, 1));
        if (!it.localRect.contains(local)) continue;
        Graphic* g = it.graphic.get();
        if (g && g->isActiveAndEnabled() && g->HitTest(local, it.localRect)) return g->object();
    }
    return nullptr;
}

Ref<SceneObject> UISystem::cameraOfLayer(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(list_.layers.size())) return {};
    const UICanvasLayer& l = list_.layers[layer];
    return l.renderMode == CanvasRenderMode::ScreenSpaceCamera ? l.camera : Ref<SceneObject>();
}

bool UISystem::IsPointerOverGameObject(int pointerId) {
    if (pointerId == MousePointerId) return mouseSeen_ && Raycast(world_.input().mousePosition()) != nullptr;
    auto it = touches_.find(pointerId);
    if (it != touches_.end()) return Raycast(it->second.data.position) != nullptr;
    for (auto& t : world_.input().touches())
        if (t.fingerId == pointerId) return Raycast(t.position) != nullptr;
    return false;
}

const PointerEventData* UISystem::pointerData(int pointerId) const {
    if (pointerId == MousePointerId) return mouseSeen_ ? &mouse_.data : nullptr;
    auto it = touches_.find(pointerId);
    return it == touches_.end() ? nullptr : &it->second.data;
}

void UISystem::SetSelectedGameObject(SceneObject* o) {
    if (selected_.get() == o || selecting_) return;
    // A handler reacting to the change may select again: finish this change first.
    selecting_ = true;
    Ref<SceneObject> old = selected_;
    selected_ = o;
    if (SceneObject* p = old.get())
        for (Selectable* s : p->GetComponents<Selectable>()) s->OnDeselect();
    if (o)
        for (Selectable* s : o->GetComponents<Selectable>()) s->OnSelect();
    selecting_ = false;
}

// ---- routing ---------------------------------------------------------------------------------

void UISystem::hover(PointerState& p, SceneObject* hit) {
    std::vector<Ref<SceneObject>> chain;
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) chain.emplace_back(t->object());
    auto contains = [](const std::vector<Ref<SceneObject>>& v, const Ref<SceneObject>& o) {
        return std::find(v.begin(), v.end(), o) != v.end();
    };
    std::vector<Ref<SceneObject>> old = std::move(p.hovered);
    p.hovered = chain;
    p.data.pointerEnter = hit;
    // Exits deepest first, enters outermost first.
    for (auto& o : old)
        if (o && !contains(chain, o)) sendTo(o.get(), PointerEventType::PointerExit, p.data);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (*it && !contains(old, *it)) sendTo(it->get(), PointerEventType::PointerEnter, p.data);
}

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
    SceneObject* want = sel && sel->IsInteractable() ? sel->object() : nullptr;
    if (selected_.get() != want) SetSelectedGameObject(want);

    p.data.pressEventCamera = {};
    for (auto& h : RaycastAll(at)) {
        p.data.pressEventCamera = cameraOfLayer(h.layer);
        break;
    }
    SceneObject* pressed = ExecutePointerEvent(hit, PointerEventType::PointerDown, p.data);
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

void UISystem::move(PointerState& p, glm::vec2 at) {
    p.data.delta = at - p.data.position;
    p.data.position = at;
    SceneObject* hit = Raycast(at);
    p.data.pointerCurrentRaycast = hit;
    if (p.hovered.empty() ? hit != nullptr : !p.hovered.front() || p.hovered.front().get() != hit) hover(p, hit);
    if (!p.down || !p.dragHandler) return;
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
    if (p.dragging && p.data.delta != glm::vec2(0) && p.dragHandler)
        sendTo(p.dragHandler.get(), PointerEventType::Drag, p.data);
}

void UISystem::release(PointerState& p, glm::vec2 at, bool canceled) {
    if (at != p.data.position) move(p, at);
    SceneObject* hit = Raycast(at);
    p.data.pointerCurrentRaycast = hit;
    if (p.pressHandler) sendTo(p.pressHandler.get(), PointerEventType::PointerUp, p.data);
    SceneObject* clickNow = FindPointerHandler(hit, PointerEventType::PointerClick);
    if (!canceled && p.eligibleForClick && p.clickHandler && clickNow == p.clickHandler.get()) {
        p.data.clickCount = 1;
        p.data.clickTime = static_cast<float>(world_.time().realtimeSinceStartup);
        sendTo(clickNow, PointerEventType::PointerClick, p.data);
        p.clicked = clickNow;
    }
    if (p.dragging && p.dragHandler) sendTo(p.dragHandler.get(), PointerEventType::EndDrag, p.data);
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

void UISystem::routePointers() {
    InputState& in = world_.input();
    glm::vec2 mp = in.mousePosition();
    // Positions come from the window and from scripts; a broken one must not reach the controls.
    auto finite = [](glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
    if (!finite(mp)) mp = mouse_.data.position;
    if (!mouseSeen_ && (mp != glm::vec2(0) || in.mouseDelta() != glm::vec2(0) || in.GetMouseButton(0) ||
                        in.GetMouseButtonDown(0) || in.mouseWheel() != 0))
        mouseSeen_ = true;
    if (mouseSeen_) {
        if (in.GetMouseButtonDown(0) && !mouse_.down) {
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
            mouse_.data.scrollDelta = {0, 0};
        }
    }

    std::vector<int> seen;
    for (const Touch& raw : in.touches()) {
        seen.push_back(raw.fingerId);
        Touch t = raw;
        if (!finite(t.position)) {
            auto known = touches_.find(t.fingerId);
            if (known == touches_.end()) continue;
            t.position = known->second.data.position;
        }
        auto found = touches_.find(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began:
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
        if (it->second.down) release(it->second, it->second.data.position, true);
        hover(it->second, nullptr);
        it = touches_.erase(it);
    }
}

SceneObject* UISystem::ClickAt(glm::vec2 screen) {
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
        error = world_.Find(path, true) ? "'" + path + "' is switched off" : "no object '" + path + "'";
        return false;
    }
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) {
        error = "'" + path + "' is not a UI element (it has no RectTransform)";
        return false;
    }
    UIRect r = rt->rect();
    glm::vec2 centre = glm::vec2(rt->localToScreen() * glm::vec3(r.center(), 1));
    SceneObject* clicked = ClickAt(centre);
    Trace::Record("ui_click", {{"path", path},
                               {"x", centre.x},
                               {"y", centre.y},
                               {"clicked", clicked ? nlohmann::json(clicked->path()) : nlohmann::json()}});
    return true;
}

namespace {
bool verbRegistered = [] {
    RegisterVerb("ui_click", {1, 1, [](World& w, const ScriptCommand& c) {
                     std::string error;
                     if (!w.system<UISystem>().ClickPath(c.args[0], error)) Log::Error(c.where, ": ui_click: ", error);
                 }});
    return true;
}();
}  // namespace

}  // namespace eng
