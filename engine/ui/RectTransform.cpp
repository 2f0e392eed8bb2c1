/*
 * Derives the box and the local-to-screen matrix of an element from its anchors and its ancestors.
 * compute and frameOf call each other up the hierarchy until they meet a root canvas or run out of
 * boxes and use the screen. rectIn and localToParent do the step for one level. Nothing is cached,
 * so each query walks the ancestors again and sees current values. The setters solve the same
 * equations backwards for sizeDelta and anchoredPosition.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace eng {

ENG_REGISTER(RectTransform) {
    r.field("anchorMin", &RectTransform::anchorMin);
    r.field("anchorMax", &RectTransform::anchorMax);
    r.field("pivot", &RectTransform::pivot);
    r.field("anchoredPosition", &RectTransform::anchoredPosition);
    r.field("sizeDelta", &RectTransform::sizeDelta);
}

namespace {
glm::mat3 translate2(glm::vec2 t) {
    glm::mat3 m(1.0f);
    // glm matrices are indexed by column; the third column holds the translation.
    m[2] = glm::vec3(t, 1);
    return m;
}
glm::mat3 scale2(glm::vec2 s) {
    glm::mat3 m(1.0f);
    m[0][0] = s.x;
    m[1][1] = s.y;
    return m;
}

Canvas* rootCanvasOn(const SceneObject* o) {
    Canvas* c = o->GetComponent<Canvas>();
    // A nested canvas yields null here and is laid out like any other box.
    return c && c->isRootCanvas() ? c : nullptr;
}

// The box and local-to-screen matrix of a RectTransform, in one walk up the hierarchy.
void compute(const RectTransform& rt, UIRect& rect, glm::mat3& toScreen);

void frameOf(const RectTransform& rt, RectTransform::Frame& f) {
    Transform* pt = rt.transform()->parent();
    RectTransform* prt = pt ? pt->object()->GetComponent<RectTransform>() : nullptr;
    // A plain object between boxes passes its parent's box on.
    while (pt && !prt) {
        pt = pt->parent();
        prt = pt ? pt->object()->GetComponent<RectTransform>() : nullptr;
    }
    if (prt) {
        compute(*prt, f.parent, f.parentToScreen);
    } else {
        // With no box above, the parent is the screen itself, in pixels from the bottom left
        // corner.
        glm::vec2 screen = rt.world().system<UISystem>().screenSize();
        f.parent = {0, 0, screen.x, screen.y};
        f.parentToScreen = glm::mat3(1.0f);
    }
}

void compute(const RectTransform& rt, UIRect& rect, glm::mat3& toScreen) {
    if (Canvas* c = rootCanvasOn(rt.object())) {
        // A root canvas covers the screen whatever its own fields say.
        glm::vec2 screen = rt.world().system<UISystem>().screenSize();
        float s = c->scaleFactor();
        glm::vec2 size = screen / s;
        // Centred on the origin, in canvas units. A 1920 by 1080 screen at scale 2 gives 960 by
        // 540, and the matrix takes the corner (-480, -270) to pixel (0, 0).
        rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        toScreen = translate2(screen * 0.5f) * scale2(glm::vec2(s));
        return;
    }
    RectTransform::Frame f;
    frameOf(rt, f);
    rect = rt.rectIn(f.parent);
    // Applied right to left: first into the parent's space, then on to the screen.
    toScreen = f.parentToScreen * rt.localToParent(f.parent);
}
}  // namespace

RectTransform::Frame RectTransform::parentFrame() const {
    Frame f;
    frameOf(*this, f);
    return f;
}

UIRect RectTransform::rectIn(const UIRect& parent) const {
    // Anchors that span the parent stretch with it: 0 to 1 in a width of 800 with sizeDelta -20
    // gives 780. The pivot is the local origin, so at 0.5 the box starts at -390.
    glm::vec2 size = (anchorMax - anchorMin) * parent.size() + sizeDelta;
    glm::vec2 mn = -pivot * size;
    return {mn.x, mn.y, size.x, size.y};
}

glm::mat3 RectTransform::localToParent(const UIRect& parent) const {
    glm::vec2 a0 = parent.min() + anchorMin * parent.size();
    glm::vec2 a1 = parent.min() + anchorMax * parent.size();
    // The pivot picks a point between the anchors, and anchoredPosition is added to it. Scale and
    // rotation come from the Transform, but its position is not used.
    glm::vec2 pivotPos = a0 + (a1 - a0) * pivot + anchoredPosition;
    Transform* t = transform();
    glm::vec3 sc = t->localScale();
    glm::quat q = t->localRotation();
    glm::mat3 m = scale2({sc.x, sc.y});
    if (q != glm::quat(1, 0, 0, 0)) {
        // Only the turn about Z shows on a flat canvas.
        glm::vec3 x = q * glm::vec3(1, 0, 0);
        // The angle is that of the turned X axis as seen on the XY plane.
        float angle = std::atan2(x.y, x.x);
        glm::mat3 rot(1.0f);
        rot[0] = {std::cos(angle), std::sin(angle), 0};
        rot[1] = {-std::sin(angle), std::cos(angle), 0};
        // Scale first, then turn; the other order would skew a box with unequal scales.
        m = rot * m;
    }
    return translate2(pivotPos) * m;
}

UIRect RectTransform::rect() const {
    UIRect r;
    glm::mat3 m;
    compute(*this, r, m);
    return r;
}

glm::mat3 RectTransform::localToScreen() const {
    UIRect r;
    glm::mat3 m;
    compute(*this, r, m);
    return m;
}

std::array<glm::vec2, 4> RectTransform::screenCorners() const {
    UIRect r;
    glm::mat3 m;
    compute(*this, r, m);
    auto at = [&](float x, float y) { return glm::vec2(m * glm::vec3(x, y, 1)); };
    // Bottom left, top left, top right, bottom right in local terms; a rotated box keeps this
    // order.
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

UIRect RectTransform::screenRect() const {
    // The upright rectangle around all four corners: a 100 by 100 box turned by 45 degrees gives
    // about 141 by 141.
    auto c = screenCorners();
    glm::vec2 mn = c[0], mx = c[0];
    for (auto& p : c) {
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

Canvas* RectTransform::canvas() const { return object()->GetComponentInParent<Canvas>(); }

RectTransform* RectTransform::parentRect() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* r = t->object()->GetComponent<RectTransform>()) return r;
    return nullptr;
}

glm::vec2 RectTransform::screenPosition() const { return glm::vec2(localToScreen() * glm::vec3(0, 0, 1)); }

void RectTransform::setScreenPosition(glm::vec2 screen) {
    if (rootCanvasOn(object())) return;  // a root canvas stays where the screen is
    Frame f = parentFrame();
    // An ancestor scaled to zero leaves no inverse, so the position stays as it was.
    if (std::abs(glm::determinant(f.parentToScreen)) < 1e-12f) return;
    glm::vec2 inParent = glm::vec2(glm::inverse(f.parentToScreen) * glm::vec3(screen, 1));
    glm::vec2 now = glm::vec2(localToParent(f.parent) * glm::vec3(0, 0, 1));
    // Only the difference is added, so the share that comes from the anchors stays out of
    // anchoredPosition.
    anchoredPosition += inParent - now;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1) return;
    UIRect p = parentFrame().parent;
    // rectIn solved for sizeDelta: a size of 300 in a parent of 800 with anchors 0 to 1 needs
    // -500. With both anchors equal it is the size itself.
    sizeDelta[axis] = size - p.size()[axis] * (anchorMax[axis] - anchorMin[axis]);
}

// Distance from the lower anchor corner to the box's lower corner, before scale and rotation.
glm::vec2 RectTransform::offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1) - pivot); }
void RectTransform::setOffsetMin(glm::vec2 v) {
    glm::vec2 d = v - offsetMin();
    // Moves the lower corner and keeps the upper one. With pivot 0.5, sizeDelta 100 and position
    // 0, changing -50 to -30 gives sizeDelta 80 and position 10, so the upper offset is still 50.
    sizeDelta -= d;
    anchoredPosition += d * (glm::vec2(1) - pivot);
}
void RectTransform::setOffsetMax(glm::vec2 v) {
    glm::vec2 d = v - offsetMax();
    // The mirror case: the box grows by d, and moving by d * pivot holds the lower corner in
    // place.
    sizeDelta += d;
    anchoredPosition += d * pivot;
}

}  // namespace eng
