/*
 * Tracks how pointers, selection and interactability affect a control, and turns the result into a
 * tint on its graphic. The pointer handlers only adjust two counters and call applyTransition,
 * which asks currentState for the state and picks the matching colour. The state is computed when
 * asked for and not stored, so LateUpdate can pick up changes that come without a pointer event.
 * Button adds an event raised by a click or by Press.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace eng {

ENG_ENUM(SelectionTransition, "None", "ColorTint");

ENG_REGISTER(ColorBlock) {
    r.field("normalColor", &ColorBlock::normalColor);
    r.field("highlightedColor", &ColorBlock::highlightedColor);
    r.field("pressedColor", &ColorBlock::pressedColor);
    r.field("selectedColor", &ColorBlock::selectedColor);
    r.field("disabledColor", &ColorBlock::disabledColor);
    r.field("colorMultiplier", &ColorBlock::colorMultiplier);
}
ENG_REGISTER(Selectable) {
    r.field("interactable", &Selectable::interactable);
    r.field("transition", &Selectable::transition);
    r.field("colors", &Selectable::colors);
    r.field("targetGraphic", &Selectable::targetGraphic);
    r.method("Select", &Selectable::Select);
}
ENG_REGISTER(Button) {
    r.base<Selectable>();
    r.field("onClick", &Button::onClick);
    r.method("Press", &Button::Press);
}

// Says nothing about the component being enabled, so Button tests isActiveAndEnabled separately.
bool Selectable::IsInteractable() const { return interactable && GroupStateOf(object()).interactable; }

namespace {
// The state from what is known, so one look at the groups serves the whole transition.
SelectionState stateOf(const Selectable& s, bool interactable, int pressedBy, bool hovered) {
    // The order of the tests is the priority: a selected control under a pointer reads
    // Highlighted, and it reads Selected again once the pointer leaves.
    if (!interactable) return SelectionState::Disabled;
    if (pressedBy > 0) return SelectionState::Pressed;
    if (hovered) return SelectionState::Highlighted;
    if (UISystem* u = s.world().findSystem<UISystem>())
        if (u->currentSelectedGameObject() == s.object()) return SelectionState::Selected;
    return SelectionState::Normal;
}
}  // namespace

SelectionState Selectable::currentState() const { return stateOf(*this, IsInteractable(), pressedBy_, hoveredBy_ > 0); }

void Selectable::Select() {
    if (IsInteractable()) world().system<UISystem>().SetSelectedGameObject(object());
}

Graphic* Selectable::graphic() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

void Selectable::applyTransition() {
    Graphic* g = graphic();
    if (!g) return;
    // White leaves the graphic's own colour unchanged, so no state colour lingers when tinting
    // does not apply.
    if (transition == SelectionTransition::None || !isActiveAndEnabled()) {
        g->tint = glm::vec4(1);
        return;
    }
    glm::vec4 c = colors.normalColor;
    switch (currentState()) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    // The multiplier scales alpha too: at 2, a disabled colour of (0.78, 0.78, 0.78, 0.5) is
    // clamped to opaque white.
    g->tint = glm::clamp(c * colors.colorMultiplier, glm::vec4(0), glm::vec4(1));
}

PointerEventMask Selectable::handledPointerEvents() const {
    return MaskOf(PointerEventType::PointerDown) | MaskOf(PointerEventType::PointerUp) |
           MaskOf(PointerEventType::PointerEnter) | MaskOf(PointerEventType::PointerExit);
}

// Counted whether interactable or not, so that downs and ups of several fingers stay paired.
void Selectable::OnPointerDown(const PointerEventData&) {
    ++pressedBy_;
    applyTransition();
}
void Selectable::OnPointerUp(const PointerEventData&) {
    // OnDisable zeroes the count while a finger may still be down. Its late release would
    // otherwise give -1, and the next press would only reach 0 and not show as Pressed.
    if (pressedBy_ > 0) --pressedBy_;
    applyTransition();
}
void Selectable::OnPointerEnter(const PointerEventData&) {
    ++hoveredBy_;
    applyTransition();
}
void Selectable::OnPointerExit(const PointerEventData&) {
    if (hoveredBy_ > 0) --hoveredBy_;
    applyTransition();
}

void Selectable::OnEnable() { applyTransition(); }
void Selectable::OnDisable() {
    pressedBy_ = 0;
    hoveredBy_ = 0;
    if (UISystem* s = world().findSystem<UISystem>())
        if (s->currentSelectedGameObject() == object()) s->SetSelectedGameObject(nullptr);
    applyTransition();
}
// Groups and the interactable flag may change from anywhere; the tint follows once a frame.
void Selectable::LateUpdate() { applyTransition(); }

PointerEventMask Button::handledPointerEvents() const {
    return Selectable::handledPointerEvents() | MaskOf(PointerEventType::PointerClick);
}

void Button::OnPointerClick(const PointerEventData& e) {
    if (e.used || !IsInteractable() || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

// Runs the same checks as a click but leaves pressedBy_ alone, so the control does not show the
// pressed colour.
void Button::Press() {
    if (IsInteractable() && isActiveAndEnabled()) onClick.Invoke();
}

}  // namespace eng
