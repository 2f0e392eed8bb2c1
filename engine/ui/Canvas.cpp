/*
 * Exposes the canvas components' fields for scenes and answers questions that depend on a place in
 * the hierarchy: a canvas's root and scale, and the group state above an object. These answers
 * come from a fresh walk up the parent transforms on each call, so reparenting or a changed field
 * shows at the next one. Canvases also report to the UISystem as they are enabled and disabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/UIKinds.h"
#include "engine/ui/UISystem.h"

namespace eng {

ENG_ENUM(CanvasRenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera");
ENG_ENUM(CanvasScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");

ENG_REGISTER(Canvas) {
    r.field("renderMode", &Canvas::renderMode);
    r.field("sortingOrder", &Canvas::sortingOrder);
    r.field("overrideSorting", &Canvas::overrideSorting);
    r.field("worldCamera", &Canvas::worldCamera);
    r.field("planeDistance", &Canvas::planeDistance);
}
ENG_REGISTER(CanvasScaler) {
    r.field("uiScaleMode", &CanvasScaler::uiScaleMode);
    r.field("scaleFactor", &CanvasScaler::scaleFactor);
    r.field("referenceResolution", &CanvasScaler::referenceResolution);
    r.field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}
ENG_REGISTER(CanvasGroup) {
    r.field("alpha", &CanvasGroup::alpha);
    r.field("interactable", &CanvasGroup::interactable);
    r.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    r.field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}
ENG_REGISTER(RectMask2D) {}

// The system routes pointers from the frame in which the first canvas wakes.
void Canvas::Awake() { world().system<UISystem>(); }
void Canvas::OnEnable() { world().system<UISystem>().canvasEnabled(this); }
// Looks the system up and accepts null: with no UISystem there is nothing to leave.
void Canvas::OnDisable() {
    if (UISystem* s = world().findSystem<UISystem>()) s->canvasDisabled(this);
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->object()->GetComponent<Canvas>()) return false;
    return true;
}

// The walk goes on to the top and the last canvas met wins. With none above, the canvas is its own
// root, so the result is never null.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->object()->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    Canvas* root = rootCanvas();
    CanvasScaler* s = root->GetComponent<CanvasScaler>();
    if (!s || !s->enabled()) return 1;
    return s->ScaleFor(world().system<UISystem>().screenSize());
}

CanvasRenderMode Canvas::effectiveRenderMode() const { return rootCanvas()->renderMode; }

// Both modes return a positive value, so callers may divide by it.
float CanvasScaler::ScaleFor(glm::vec2 screen) const {
    constexpr float smallest = 1e-4f;
    if (uiScaleMode == CanvasScaleMode::ConstantPixelSize)
        return std::isfinite(scaleFactor) ? std::max(scaleFactor, smallest) : 1.0f;
    // Written as negated comparisons so that NaN also ends here.
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1;
    // Blending the logarithms keeps the scale symmetric: twice as wide and half as high
    // at match 0.5 gives 1, as a player would expect.
    float lw = std::log2(screen.x / referenceResolution.x);
    // Reference 800x600 on a 1600x600 screen gives lw 1 and lh 0: match 0 scales by 2, match 1 by
    // 1, match 0.5 by about 1.41.
    float lh = std::log2(screen.y / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::max(std::exp2(lw + (lh - lw) * m), smallest);
}

GroupState GroupStateOf(const SceneObject* o) {
    GroupState g;
    for (const Transform* t = o ? o->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (auto& c : t->object()->components()) {
            // The kind bit is what makes the static_cast below valid.
            if (!c->alive() || !(UiKindOf(c.get()) & kUiGroup) || !c->isActiveAndEnabled()) continue;
            auto* cg = static_cast<CanvasGroup*>(c.get());
            g.alpha *= std::clamp(cg->alpha, 0.0f, 1.0f);
            g.interactable = g.interactable && cg->interactable;
            g.blocksRaycasts = g.blocksRaycasts && cg->blocksRaycasts;
            stop = stop || cg->ignoreParentGroups;
        }
        // Tested after the object's components are done, so the group that stops the walk still
        // counts itself.
        if (stop) break;
    }
    return g;
}

}  // namespace eng
