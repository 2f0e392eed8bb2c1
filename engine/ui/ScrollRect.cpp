/*
 * Scrolls a content box behind a viewport by changing the content's anchoredPosition. Drags, the
 * wheel and setNormalizedPosition all end in moveContent, which takes a distance in the viewport's
 * local space, limits it when clamped, and then calls syncScrollbars. Positions are measured anew
 * through bounds; lastNormalized_ is kept only to detect a change. The bars answer through
 * listeners on their own onValueChanged, and syncing_ keeps the two directions from feeding each
 * other. LateUpdate repeats the sync to catch moves made elsewhere.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace eng {

ENG_ENUM(ScrollMovementType, "Unrestricted", "Clamped");

ENG_REGISTER(ScrollRect) {
    r.field("content", &ScrollRect::content);
    r.field("viewport", &ScrollRect::viewport);
    r.field("horizontal", &ScrollRect::horizontal);
    r.field("vertical", &ScrollRect::vertical);
    r.field("movementType", &ScrollRect::movementType);
    r.field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    r.field("horizontalScrollbar", &ScrollRect::horizontalScrollbar);
    r.field("verticalScrollbar", &ScrollRect::verticalScrollbar);
    r.field("onValueChanged", &ScrollRect::onValueChanged);
}

RectTransform* ScrollRect::view() const { return viewport ? viewport.get() : GetComponent<RectTransform>(); }

void ScrollRect::bounds(UIRect& contentBox, UIRect& viewBox) const {
    RectTransform* v = view();
    viewBox = v ? v->rect() : UIRect{};
    // Both boxes start equal, so on the early returns below callers find no room to scroll and a
    // position of 0.
    contentBox = viewBox;
    if (!v || !content) return;
    glm::mat3 vs = v->localToScreen();
    if (std::abs(glm::determinant(vs)) < 1e-12f) return;
    glm::mat3 m = glm::inverse(vs) * content->localToScreen();
    UIRect c = content->rect();
    // All four corners are mapped, since a rotation can make any of them the extreme one.
    glm::vec2 pts[4] = {c.min(), {c.x, c.y + c.height}, c.max(), {c.x + c.width, c.y}};
    glm::vec2 mn(1e30f), mx(-1e30f);
    for (auto& p : pts) {
        glm::vec2 q = glm::vec2(m * glm::vec3(p, 1));
        mn = glm::min(mn, q);
        mx = glm::max(mx, q);
    }
    contentBox = {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

glm::vec2 ScrollRect::normalizedPosition() const {
    UIRect c, v;
    bounds(c, v);
    glm::vec2 out{0};
    for (int a = 0; a < 2; ++a) {
        // With a view from 0 to 100 and content from -50 to 250, room is 200 and the result is 50
        // / 200 = 0.25.
        float room = c.size()[a] - v.size()[a];
        if (room > 1e-4f) out[a] = (v.min()[a] - c.min()[a]) / room;
    }
    return out;
}

// Moves the content by a distance measured in the viewport's local space.
void ScrollRect::moveContent(glm::vec2 d) {
    RectTransform* v = view();
    if (!v || !content || d == glm::vec2(0)) return;
    if (movementType == ScrollMovementType::Clamped) {
        UIRect c, vb;
        bounds(c, vb);
        for (int a = 0; a < 2; ++a) {
            // Bigger content must cover the view, smaller content must stay inside it.
            float lo = std::min(vb.min()[a], vb.max()[a] - c.size()[a]);
            // In a view from 0 to 100, content 300 long may start between -200 and 0, so a move of
            // -80 from -150 is cut to -50. Content 40 long may start between 0 and 60.
            float hi = std::max(vb.min()[a], vb.max()[a] - c.size()[a]);
            float target = std::clamp(c.min()[a] + d[a], lo, hi);
            d[a] = target - c.min()[a];
        }
    }
    if (d == glm::vec2(0)) return;
    RectTransform::Frame f = content->parentFrame();
    // The distance passes through the screen into the space of the content's parent, where
    // anchoredPosition is measured. Only the 2x2 part is applied, because a displacement must not
    // pick up a translation.
    glm::mat3 toParent = glm::inverse(f.parentToScreen) * v->localToScreen();
    glm::vec2 inParent = glm::mat2(toParent) * d;
    content->anchoredPosition += inParent;
    syncScrollbars();
}

void ScrollRect::setNormalizedPosition(glm::vec2 p) {
    UIRect c, v;
    bounds(c, v);
    glm::vec2 d{0};
    for (int a = 0; a < 2; ++a) {
        float room = c.size()[a] - v.size()[a];
        if (!std::isfinite(p[a]) || room <= 1e-4f) continue;
        // Inverse of normalizedPosition: 0.25 with a room of 200 and a view starting at 0 puts the
        // content's start at -50.
        float target = v.min()[a] - p[a] * room;
        d[a] = target - c.min()[a];
    }
    ScrollMovementType keep = movementType;
    movementType = ScrollMovementType::Unrestricted;  // a set position is applied as given
    moveContent(d);
    movementType = keep;
}

void ScrollRect::setHorizontalNormalizedPosition(float x) { setNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::setVerticalNormalizedPosition(float y) { setNormalizedPosition({normalizedPosition().x, y}); }

PointerEventMask ScrollRect::handledPointerEvents() const {
    return MaskOf(PointerEventType::BeginDrag) | MaskOf(PointerEventType::Drag) | MaskOf(PointerEventType::EndDrag) |
           MaskOf(PointerEventType::Scroll);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    // One pointer owns the drag; others are ignored until it ends or the component is disabled.
    if (e.used || !isActiveAndEnabled() || dragging_) return;
    dragging_ = true;
    dragPointer_ = e.pointerId;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (e.used || !dragging_ || e.pointerId != dragPointer_ || !isActiveAndEnabled()) return;
    RectTransform* v = view();
    if (!v) return;
    glm::mat3 m = v->localToScreen();
    if (std::abs(glm::determinant(m)) < 1e-12f) return;
    // On a view drawn at twice its size, a delta of 10 pixels becomes 5 units.
    glm::vec2 d = glm::inverse(glm::mat2(m)) * e.delta;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    moveContent(d);
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    // A used event still ends the drag; if dragging_ stayed set, OnBeginDrag would refuse the next
    // one.
    if (e.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData& e) {
    if (e.used || !isActiveAndEnabled()) return;
    glm::vec2 d = e.scrollDelta * scrollSensitivity;
    // A wheel turned up shows what is above: the content moves down.
    d.y = -d.y;
    // A view that scrolls only vertically also accepts sideways wheel movement when there is no
    // vertical part.
    if (vertical && !horizontal) d = {0, d.y != 0 ? d.y : d.x};
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    moveContent(d);
}

void ScrollRect::syncScrollbars() {
    if (syncing_) return;
    syncing_ = true;
    glm::vec2 p = normalizedPosition();
    UIRect c, v;
    bounds(c, v);
    if (horizontalScrollbar) {
        horizontalScrollbar->setSize(c.width > 0 ? std::clamp(v.width / c.width, 0.0f, 1.0f) : 1.0f);
        // A bar with steps may round this value; without a notification the rounding does not move
        // the content.
        horizontalScrollbar->SetValueWithoutNotify(p.x);
    }
    if (verticalScrollbar) {
        verticalScrollbar->setSize(c.height > 0 ? std::clamp(v.height / c.height, 0.0f, 1.0f) : 1.0f);
        verticalScrollbar->SetValueWithoutNotify(p.y);
    }
    syncing_ = false;
    if (p != lastNormalized_) {
        bool first = lastNormalized_ == glm::vec2(-1);
        // Stored before Invoke, so a listener that moves the content again is compared with the
        // new position.
        lastNormalized_ = p;
        if (!first) onValueChanged.Invoke();
    }
}

void ScrollRect::hookScrollbars() {
    unhookScrollbars();
    Ref<ScrollRect> self(this);
    if (horizontalScrollbar) {
        // Remembered apart from the public field, so the listener can still be removed after the
        // field names another bar.
        hookedH_ = horizontalScrollbar;
        hListener_ = hookedH_->onValueChanged.AddListener([self](const Value& v) {
            if (self && !self->syncing_) self->setHorizontalNormalizedPosition(v.asFloat());
        });
    }
    if (verticalScrollbar) {
        hookedV_ = verticalScrollbar;
        vListener_ = hookedV_->onValueChanged.AddListener([self](const Value& v) {
            if (self && !self->syncing_) self->setVerticalNormalizedPosition(v.asFloat());
        });
    }
}

void ScrollRect::unhookScrollbars() {
    if (hookedH_) hookedH_->onValueChanged.RemoveListener(hListener_);
    if (hookedV_) hookedV_->onValueChanged.RemoveListener(vListener_);
    hookedH_.reset();
    hookedV_.reset();
}

void ScrollRect::OnEnable() { hookScrollbars(); }
void ScrollRect::OnDisable() {
    unhookScrollbars();
    dragging_ = false;
}
void ScrollRect::Start() { syncScrollbars(); }
// Content may be resized or moved by code: keep the bars and the event in step.
void ScrollRect::LateUpdate() {
    if (horizontalScrollbar != hookedH_ || verticalScrollbar != hookedV_) hookScrollbars();
    syncScrollbars();
}

}  // namespace eng
