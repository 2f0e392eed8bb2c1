// Layout: every canvas walked into the draw list, with the boxes kept for hit tests.
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIKinds.h"
#include "engine/ui/UISystem.h"

namespace eng {

namespace {
// GLM matrices are column-major, so the offset sits in the third column and moves points given as
// (x, y, 1).
glm::mat3 translate2(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1);
    return m;
}
}  // namespace

// ---- layout ----------------------------------------------------------------------------------

namespace {
// What an object inherits from its ancestors. It is passed by value down the tree, so a change
// made for one branch never reaches its siblings.
struct Walk {
    UIRect rect;
    glm::mat3 toScreen{1.0f};
    GroupState group;
    bool clipped = false;
    UIRect clip;
    int layer = 0;
};

// The layers of one rebuild, in storage kept between rebuilds.
struct LayerPool {
    // v only grows, while n counts the entries in use in this rebuild. Entries past n are
    // leftovers whose item storage waits to be reused.
    std::vector<UILayerBuild>& v;
    size_t& n;
    UILayerBuild& add() {
        // Growing v can move its elements, so a reference from an earlier add may dangle. That is
        // why the walk keeps a layer index and looks the layer up each time.
        if (n == v.size()) v.emplace_back();
        UILayerBuild& b = v[n++];
        b.info = UICanvasLayer{};
        b.modeRank = 0;
        b.items.clear();
        return b;
    }
    UILayerBuild& operator[](size_t i) { return v[i]; }
    size_t size() const { return n; }
};

// The order must match UIDrawItem::corners: bottom-left, top-left, top-right, bottom-right, as
// seen before any rotation.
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

// Depth first: an object adds its own items, then its children add theirs, so children draw over
// parents and later siblings over earlier ones. w arrives with the parent's state and is updated
// here before the children receive it.
void walk(SceneObject* o, Walk w, bool isRoot, LayerPool& layers) {
    // One pass sorts the object's components; most UI objects have two or three.
    Canvas* canvas = nullptr;
    RectTransform* rt = nullptr;
    bool masks = false;
    // Fixed arrays avoid an allocation per object; graphics or shadows past the eighth on one
    // object are left out.
    constexpr size_t kMax = 8;
    Graphic* graphics[kMax];
    Shadow* shadows[kMax];
    size_t nGraphics = 0, nShadows = 0;
    for (auto& cp : o->components()) {
        Component* c = cp.get();
        if (!c->alive()) continue;
        unsigned k = UiKindOf(c);
        if (!k) continue;
        // Canvas and rect are noted before the enabled test: a switched-off nested canvas has to
        // be seen so that its subtree can be skipped, and a box is needed whatever else is off.
        if ((k & kUiCanvas) && !canvas) canvas = static_cast<Canvas*>(c);
        if ((k & kUiRect) && !rt) rt = static_cast<RectTransform*>(c);
        if (!c->enabled()) continue;
        if (k & kUiGroup) {
            auto* g = static_cast<CanvasGroup*>(c);
            // The reset comes before this group's own values are applied. Under a parent alpha of
            // 0.5, a group of 0.5 yields 0.25, but with ignoreParentGroups it starts afresh and
            // the parent's share drops out.
            if (g->ignoreParentGroups) w.group = GroupState{};
            w.group.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
            w.group.interactable = w.group.interactable && g->interactable;
            w.group.blocksRaycasts = w.group.blocksRaycasts && g->blocksRaycasts;
        }
        if ((k & kUiShadow) && nShadows < kMax) shadows[nShadows++] = static_cast<Shadow*>(c);
        if ((k & kUiGraphic) && nGraphics < kMax) graphics[nGraphics++] = static_cast<Graphic*>(c);
        if (k & kUiMask) masks = true;
    }
    // The root's box and matrix were set up by Rebuild from the screen size, so its own
    // RectTransform is not applied.
    if (!isRoot) {
        if (canvas) {
            // Returning here drops the nested canvas with all its children.
            if (!canvas->enabled()) return;
            if (canvas->overrideSorting) {
                UILayerBuild& lb = layers.add();
                // The layer is read by index after add, since add may have moved the storage. The
                // copy passes on render mode, camera and scale from the enclosing layer; only the
                // canvas and the order differ. Clip and group state in w still apply inside the
                // new layer.
                lb.info = layers[w.layer].info;
                lb.info.canvas = canvas;
                lb.info.sortingOrder = canvas->sortingOrder;
                lb.modeRank = layers[w.layer].modeRank;
                w.layer = static_cast<int>(layers.size()) - 1;
            }
        }
        if (rt) {
            // rectIn and localToParent both need the parent's box, so it is saved before w.rect is
            // replaced.
            UIRect parent = w.rect;
            w.rect = rt->rectIn(parent);
            w.toScreen = w.toScreen * rt->localToParent(parent);
        }
    }
    auto corners = cornersOf(w.toScreen, w.rect);
    for (size_t gi = 0; gi < nGraphics; ++gi) {
        Graphic* g = graphics[gi];
        glm::vec4 color = g->color * g->tint;
        // Shadows are pushed before their graphic, and the list draws back to front, so they end
        // up beneath it.
        for (size_t si = 0; si < nShadows; ++si) {
            Shadow* s = shadows[si];
            UIDrawItem it;
            it.graphic = g;
            it.isShadow = true;
            // The offset multiplies on the right, so it is in local units and follows the object's
            // rotation and scale: a distance of 1 is 2 pixels at scale 2.
            it.localToScreen = w.toScreen * translate2(s->effectDistance);
            it.localRect = w.rect;
            it.corners = cornersOf(it.localToScreen, w.rect);
            it.color = s->effectColor;
            // A shadow alpha of 0.5 under a graphic of 0.8 in a group of 0.5 gives 0.5 * 0.8 * 0.5
            // = 0.2. Without useGraphicAlpha it is 0.25.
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
    // Done after the object's own graphics are queued, so a mask clips its descendants and not
    // itself. The clip is the screen-space bounding box: a 100 by 100 mask turned by 45 degrees
    // clips to about 141 by 141. Nested masks can only shrink it.
    if (masks) {
        UIRect b = boundsOf(corners);
        w.clip = w.clipped ? w.clip.intersect(b) : b;
        w.clipped = true;
    }
    for (Transform* t : o->transform()->children()) {
        SceneObject* co = t->object();
        // activeSelf is enough here, because the walk starts at an active root and never descends
        // below an inactive object.
        if (co->activeSelf() && !co->destroyed()) walk(co, w, false, layers);
    }
}
}  // namespace

void UISystem::Rebuild() {
    // Every list here keeps its storage for the next rebuild: the UI is laid out every frame.
    buildCount_ = 0;
    LayerPool layers{builds_, buildCount_};
    // Handles whose canvas is gone are dropped first, so the loop below can dereference each one.
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*>& roots = rootScratch_;
    roots.clear();
    for (auto& r : canvases_)
        if (r->isActiveAndEnabled() && r->isRootCanvas()) roots.push_back(r.get());
    for (Canvas* c : roots) {
        UILayerBuild& lb = layers.add();
        lb.info.canvas = c;
        lb.info.renderMode = c->renderMode;
        lb.info.sortingOrder = c->sortingOrder;
        lb.info.camera = c->worldCamera;
        lb.info.planeDistance = c->planeDistance;
        float s = c->scaleFactor();
        lb.info.scaleFactor = s;
        // Overlay canvases sort after all others whatever their sortingOrder, so they are drawn
        // last and hit first.
        lb.modeRank = c->renderMode == CanvasRenderMode::ScreenSpaceOverlay ? 1 : 0;
        Walk w;
        glm::vec2 size = screen_ / s;
        // The root box is in canvas units with its origin at the centre. A 1920 by 1080 screen at
        // scale 2 gives {-480, -270, 960, 540}, and toScreen maps (-480, -270) to 2 * -480 + 960 =
        // 0 and 2 * -270 + 540 = 0, the bottom-left pixel.
        w.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        w.toScreen = translate2(screen_ * 0.5f) * glm::mat3(glm::vec3(s, 0, 0), glm::vec3(0, s, 0), glm::vec3(0, 0, 1));
        w.layer = static_cast<int>(layers.size()) - 1;
        walk(c->object(), w, true, layers);
    }
    roots.clear();
    // Indices are sorted instead of the builds, so each build keeps its place and its item
    // storage.
    std::vector<size_t>& order = orderScratch_;
    order.resize(layers.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Ties keep their order by index (a stable sort would take a buffer every frame).
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (layers[a].modeRank != layers[b].modeRank) return layers[a].modeRank < layers[b].modeRank;
        if (layers[a].info.sortingOrder != layers[b].info.sortingOrder)
            return layers[a].info.sortingOrder < layers[b].info.sortingOrder;
        // A nested canvas is added after its enclosing layer, so with equal orders it draws on top
        // of it.
        return a < b;
    });
    list_.layers.clear();
    list_.items.clear();
    screenToLocal_.clear();
    for (size_t i : order) {
        UILayerBuild& lb = layers[i];
        // Each layer's items form one unbroken run from firstItem, since they are appended right
        // below.
        lb.info.firstItem = list_.items.size();
        lb.info.itemCount = lb.items.size();
        int index = static_cast<int>(list_.layers.size());
        for (auto& it : lb.items) {
            // Until now the item held its index in build order; from here on it must be the index
            // in the sorted list.
            it.layer = index;
            float det = glm::determinant(it.localToScreen);
            // screenToLocal_ runs parallel to list_.items and has to gain one entry per item. A
            // matrix that cannot be inverted is stored as all zeros: a uniform scale of 1e-7 has a
            // determinant of about 1e-14, below the limit.
            screenToLocal_.push_back(std::isfinite(det) && std::abs(det) > 1e-12f ? glm::inverse(it.localToScreen)
                                                                                  : glm::mat3(0.0f));
            list_.items.push_back(std::move(it));
        }
        lb.items.clear();
        list_.layers.push_back(std::move(lb.info));
    }
    built_ = true;
}

// Works on the list of the last Rebuild, from the end to the start, so the topmost hit comes
// first.
std::vector<UIRaycastHit> UISystem::RaycastAll(glm::vec2 screen) {
    std::vector<UIRaycastHit> hits;
    for (size_t k = list_.items.size(); k-- > 0;) {
        const UIDrawItem& it = list_.items[k];
        if (!it.raycastable || it.isShadow) continue;
        if (it.clipped && !it.clipRect.contains(screen)) continue;
        const glm::mat3& inv = screenToLocal_[k];
        // The inverse of a 2D transform has 1 in this corner, so 0 can only be the marker stored
        // by Rebuild.
        if (inv[2][2] == 0) continue;  // scaled to nothing
        glm::vec2 local = glm::vec2(inv * glm::vec3(screen, 1));
        if (!it.localRect.contains(local)) continue;
        Graphic* g = it.graphic.get();
        // The graphic may have been destroyed or switched off since the list was built, so its
        // present state is checked too.
        if (!g || !g->isActiveAndEnabled() || !g->HitTest(local, it.localRect)) continue;
        hits.push_back({g->object(), g, local, it.layer});
    }
    return hits;
}

// The same tests in the same order as RaycastAll, but it stops at the first hit and builds no
// list, which suits the calls made on each pointer move.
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

// An empty handle means the layer needs no camera or the index is out of range.
Ref<SceneObject> UISystem::cameraOfLayer(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(list_.layers.size())) return {};
    const UICanvasLayer& l = list_.layers[layer];
    return l.renderMode == CanvasRenderMode::ScreenSpaceCamera ? l.camera : Ref<SceneObject>();
}

}  // namespace eng
