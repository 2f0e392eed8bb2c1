/*
 * Turns presses and drags into a value and shows that value by moving the anchors of a fill or
 * handle. A screen point is converted to the local space of the sliding area, then to a fraction
 * along the direction, and passed to setValue. In both classes set is the one place that limits
 * the value, refreshes the visuals and raises the event. Pressing the handle records offset_,
 * which later drags subtract so that the handle does not jump.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace eng {

ENG_ENUM(SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom");

ENG_REGISTER(Slider) {
    r.base<Selectable>();
    r.field("minValue", &Slider::minValue);
    r.field("maxValue", &Slider::maxValue);
    r.field("wholeNumbers", &Slider::wholeNumbers);
    r.field("direction", &Slider::direction);
    r.field("fillRect", &Slider::fillRect);
    r.field("handleRect", &Slider::handleRect);
    r.field("onValueChanged", &Slider::onValueChanged);
    // Bound straight to value_, so a value written through this field skips set; Awake applies the
    // limits afterwards.
    r.field("value", &Slider::value_);
    r.method("SetValue", &Slider::setValue);
}
ENG_REGISTER(Scrollbar) {
    r.base<Selectable>();
    r.field("direction", &Scrollbar::direction);
    r.field("size", &Scrollbar::size);
    r.field("numberOfSteps", &Scrollbar::numberOfSteps);
    r.field("handleRect", &Scrollbar::handleRect);
    r.field("onValueChanged", &Scrollbar::onValueChanged);
    r.field("value", &Scrollbar::value_);
    r.method("SetValue", &Scrollbar::setValue);
}

namespace {
int axisOf(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1; }
bool reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

// Fraction of the area's length at a screen point, 0 at the start of the direction.
bool fractionAt(const RectTransform* area, SliderDirection d, glm::vec2 screen, glm::vec2 localOffset, float& t) {
    // On false, t is left unwritten, so callers must test the result before reading it.
    glm::vec2 local;
    if (!area || !ScreenPointToLocalPointInRectangle(*area, screen, local)) return false;
    local -= localOffset;
    UIRect r = area->rect();
    int a = axisOf(d);
    if (!(r.size()[a] > 0)) return false;
    // In an area from -100 to 100, a local x of 50 gives 150 / 200 = 0.75, or 0.25 for
    // RightToLeft.
    t = std::clamp((local[a] - r.min()[a]) / r.size()[a], 0.0f, 1.0f);
    if (reversed(d)) t = 1 - t;
    return true;
}

// Offset of the press from the handle's centre, in the area's local space; zero when the press
// is not on the handle.
glm::vec2 pressOffset(const RectTransform* area, const RectTransform* handle, glm::vec2 screen) {
    if (!area || !handle || !RectangleContainsScreenPoint(*handle, screen)) return {0, 0};
    glm::vec2 p, c;
    UIRect hr = handle->rect();
    // The handle's rect is in its own space, so its centre goes through the screen to be
    // comparable with the press in the area's space.
    glm::vec2 centre = glm::vec2(handle->localToScreen() * glm::vec3(hr.center(), 1));
    if (!ScreenPointToLocalPointInRectangle(*area, screen, p) || !ScreenPointToLocalPointInRectangle(*area, centre, c))
        return {0, 0};
    return p - c;
}

bool finite(float v) { return std::isfinite(v); }
}  // namespace

// ---- slider ----------------------------------------------------------------------------------

void Slider::Awake() {
    set(value_, false);
    updateVisuals();
}

// Fill and handle follow the value even when they were assigned after waking.
void Slider::LateUpdate() {
    // The override replaces the base version, so without this call the tint would stop following
    // state changes.
    Selectable::LateUpdate();
    updateVisuals();
}

void Slider::set(float v, bool notify) {
    if (!finite(v)) return;
    // The limits may be given in either order; std::clamp needs them sorted.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    updateVisuals();
    // value_ is already stored here, so a listener that sets the same value again raises no
    // further event.
    if (changed && notify) onValueChanged.Invoke(Value(value_));
}

void Slider::setValue(float v) { set(v, true); }
void Slider::SetValueWithoutNotify(float v) { set(v, false); }

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Works with swapped limits too: minValue 10, maxValue 0 and value 7.5 give -2.5 / -10 = 0.25.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}
void Slider::setNormalizedValue(float t) {
    if (!finite(t)) return;
    setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

RectTransform* Slider::area() const {
    // The fraction must be measured in the box the anchors refer to, which is the parent of the
    // moved rect.
    if (handleRect && handleRect->parentRect()) return handleRect->parentRect();
    if (fillRect && fillRect->parentRect()) return fillRect->parentRect();
    return GetComponent<RectTransform>();
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    int a = axisOf(direction);
    bool rev = reversed(direction);
    if (RectTransform* f = fillRect.get()) {
        // Only the anchors on the sliding axis change. At t = 0.3 the fill spans 0 to 0.3, or 0.7
        // to 1 when reversed.
        f->anchorMin[a] = rev ? 1 - t : 0;
        f->anchorMax[a] = rev ? 1 : t;
    }
    if (RectTransform* h = handleRect.get()) {
        h->anchorMin[a] = h->anchorMax[a] = rev ? 1 - t : t;
    }
}

PointerEventMask Slider::handledPointerEvents() const {
    return Selectable::handledPointerEvents() | MaskOf(PointerEventType::BeginDrag) | MaskOf(PointerEventType::Drag);
}

void Slider::moveTo(glm::vec2 screen) {
    float t;
    if (fractionAt(area(), direction, screen, offset_, t)) setNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    // Runs before the used check so that the press count stays paired with OnPointerUp.
    Selectable::OnPointerDown(e);
    if (e.used || !IsInteractable()) return;
    // Pressing the handle keeps it under the finger; pressing the track jumps there.
    offset_ = pressOffset(area(), handleRect.get(), e.position);
    moveTo(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (e.used || !IsInteractable()) return;
    moveTo(e.position);
}

// ---- scroll bar ------------------------------------------------------------------------------

void Scrollbar::Awake() {
    size = finite(size) ? std::clamp(size, 0.0f, 1.0f) : 0.2f;
    set(value_, false);
}

void Scrollbar::LateUpdate() {
    Selectable::LateUpdate();
    updateVisuals();
}

void Scrollbar::set(float v, bool notify) {
    if (!finite(v)) return;
    v = std::clamp(v, 0.0f, 1.0f);
    // With 5 steps the stops are 0.25 apart: 0.3 becomes round(1.2) / 4 = 0.25. One step is
    // excluded, as it would divide by zero.
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
    bool changed = v != value_;
    value_ = v;
    updateVisuals();
    if (changed && notify) onValueChanged.Invoke(Value(value_));
}

void Scrollbar::setValue(float v) { set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { set(v, false); }
void Scrollbar::setSize(float s) {
    // Resizing keeps value_ and raises no event; only the handle's anchors move.
    if (!finite(s)) return;
    size = std::clamp(s, 0.0f, 1.0f);
    updateVisuals();
}

RectTransform* Scrollbar::area() const {
    if (handleRect && handleRect->parentRect()) return handleRect->parentRect();
    return GetComponent<RectTransform>();
}

void Scrollbar::updateVisuals() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    int a = axisOf(direction);
    // The handle can travel only the part it does not cover. Value 0.25 with size 0.2 starts at
    // 0.2 and ends at 0.4; reversed, it spans 0.6 to 0.8.
    float start = value_ * (1 - size);
    if (reversed(direction)) start = 1 - size - start;
    h->anchorMin[a] = start;
    h->anchorMax[a] = start + size;
}

PointerEventMask Scrollbar::handledPointerEvents() const {
    return Selectable::handledPointerEvents() | MaskOf(PointerEventType::BeginDrag) | MaskOf(PointerEventType::Drag);
}

void Scrollbar::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    draggingHandle_ = false;
    if (e.used || !IsInteractable()) return;
    if (handleRect && RectangleContainsScreenPoint(*handleRect, e.position)) {
        draggingHandle_ = true;
        offset_ = pressOffset(area(), handleRect.get(), e.position);
        return;
    }
    // A press on the track moves one handle's length toward the press.
    float t;
    if (!fractionAt(area(), direction, e.position, {0, 0}, t)) return;
    // Left unreversed, because fractionAt already measures t along the direction.
    float start = value_ * (1 - size);
    float step = size > 0 ? size : 0.1f;
    // The step is in value, not in area length: from 0.5 with size 0.2 the value drops to 0.3 and
    // the start from 0.4 to 0.24.
    if (t < start) setValue(value_ - step);
    else if (t > start + size) setValue(value_ + step);
}

void Scrollbar::OnBeginDrag(const PointerEventData& e) {
    if (e.used || !IsInteractable()) return;
    if (!draggingHandle_) {
        // Dragging from the track brings the handle's centre under the pointer.
        draggingHandle_ = true;
        offset_ = {0, 0};
    }
}

void Scrollbar::OnDrag(const PointerEventData& e) {
    if (e.used || !IsInteractable() || !draggingHandle_) return;
    RectTransform* ar = area();
    glm::vec2 local;
    if (!ar || !ScreenPointToLocalPointInRectangle(*ar, e.position, local)) return;
    local -= offset_;
    UIRect r = ar->rect();
    int a = axisOf(direction);
    // In an area from -100 to 100 with size 0.2, the handle is 40 long and travel is 160. A handle
    // centre at 0 then gives (100 - 20) / 160 = 0.5.
    float travel = r.size()[a] * (1 - size);
    // A handle that fills the area has nowhere to go, and dividing by its travel would fail.
    if (!(travel > 0)) return;
    // Where the handle's start edge would be, as a share of the free travel.
    float t = (local[a] - r.min()[a] - r.size()[a] * size * 0.5f) / travel;
    // t was measured from the low edge, while a reversed value counts from the high one; setValue
    // clamps overshoot.
    if (reversed(direction)) t = 1 - t;
    setValue(t);
}

}  // namespace eng
