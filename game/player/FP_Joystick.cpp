#include "game/player/FP_Joystick.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIMath.h"

glm::vec2 FP_Joystick::Coordinates() const {
    glm::vec2 offset = stick ? stick->anchoredPosition : glm::vec2(0);
    float len = glm::length(offset);
    if (len < dragRadius) return offset / dragRadius;
    return len < 0.00001f ? glm::vec2(0) : offset / len;
}

void FP_Joystick::ReseteaarJoystick() {
    if (stick) stick->anchoredPosition = {0, 0};
    knobOffset = {0, 0};
}

void FP_Joystick::Rotate(eng::Transform* t, float speed) const {
    glm::vec2 c = Coordinates();
    if (c == glm::vec2(0) || !t) return;
    glm::vec3 dir(c.x, 0, c.y);
    glm::quat target = eng::LookRotation(glm::normalize(dir));
    float k = glm::clamp(eng::Time::deltaTime() * speed, 0.0f, 1.0f);
    t->setRotation(glm::slerp(t->rotation(), target, k));
}

eng::PointerEventMask FP_Joystick::handledPointerEvents() const {
    return eng::MaskOf(eng::PointerEventType::PointerDown) | eng::MaskOf(eng::PointerEventType::Drag) |
           eng::MaskOf(eng::PointerEventType::PointerUp) | eng::MaskOf(eng::PointerEventType::BeginDrag) |
           eng::MaskOf(eng::PointerEventType::EndDrag);
}

void FP_Joystick::Start() {
    fadeGroup = GetComponent<eng::CanvasGroup>();
    returningToCentre = true;
    if (auto* own = GetComponent<eng::RectTransform>()) own->pivot = {0.5f, 0.5f};
    if (stick) stick->transform()->SetParent(transform(), true);
}

glm::vec2 FP_Joystick::offsetOf(const eng::PointerEventData& e) {
    if (!stick) return {0, 0};
    // The knob is placed where the pointer meets the canvas's plane.
    glm::vec3 onPlane;
    if (_canvas && eng::ScreenPointToWorldPointInRectangle(*_canvas, e.position, onPlane))
        stick->setScreenPosition(glm::vec2(onPlane));
    glm::vec2 offset = stick->anchoredPosition;
    if (glm::length(offset) > dragRadius) {
        offset = glm::normalize(offset) * dragRadius;
        stick->anchoredPosition = offset;
    }
    return offset;
}

void FP_Joystick::OnPointerDown(const eng::PointerEventData& e) {
    // Only the finger that pressed moves and releases the stick: a second finger would make
    // the knob jump between the two, and its lift would let go of the stick under the first.
    if (pressed) return;
    pointerId = e.pointerId;
    returningToCentre = false;
    pressed = true;
    knobOffset = offsetOf(e);
    if (stick) stick->anchoredPosition = knobOffset;
    if (OnStartJoystickMovement.listenerCount() > 0) OnStartJoystickMovement.Invoke(eng::Value(Coordinates()));
}

void FP_Joystick::OnDrag(const eng::PointerEventData& e) {
    if (!pressed || e.pointerId != pointerId) return;
    knobOffset = offsetOf(e);
    if (stick) stick->anchoredPosition = knobOffset;
    if (OnJoystickMovement.listenerCount() > 0) OnJoystickMovement.Invoke(eng::Value(Coordinates()));
}

void FP_Joystick::OnPointerUp(const eng::PointerEventData& e) {
    if (!pressed || e.pointerId != pointerId) return;
    returningToCentre = true;
    pressed = false;
    OnEndJoystickMovement.Invoke();
}

// A stick switched off under a finger gets no release; it lets go itself so that it is free for
// the next finger when it comes back.
void FP_Joystick::OnDisable() {
    if (!pressed) return;
    pressed = false;
    returningToCentre = true;
}

void FP_Joystick::FixedUpdate() {
    if (returningToCentre && stick) {
        if (stick->anchoredPosition != glm::vec2(0)) {
            // Multiplied by the step length: back at the centre within a step or two.
            stick->anchoredPosition *= eng::Time::fixedDeltaTime();
            if (glm::length(stick->anchoredPosition) < 1e-4f) stick->anchoredPosition = {0, 0};
        } else {
            returningToCentre = false;
        }
    }
    if (!fadeGroup) return;
    if (joystickEnabled) {
        fadeGroup->alpha = pressed ? colorAlpha.y : colorAlpha.x;
        fadeGroup->blocksRaycasts = true;
        fadeGroup->interactable = true;
    } else {
        fadeGroup->alpha = 0;
        fadeGroup->blocksRaycasts = false;
        fadeGroup->interactable = false;
    }
}

ENG_REGISTER(FP_Joystick) {
    r.field("stick", &FP_Joystick::stick);
    r.field("dragRadius", &FP_Joystick::dragRadius);
    r.field("colorAlpha", &FP_Joystick::colorAlpha);
    r.field("_canvas", &FP_Joystick::_canvas);
    r.field("joystickEnabled", &FP_Joystick::joystickEnabled);
    r.field("OnStartJoystickMovement", &FP_Joystick::OnStartJoystickMovement);
    r.field("OnJoystickMovement", &FP_Joystick::OnJoystickMovement);
    r.field("OnEndJoystickMovement", &FP_Joystick::OnEndJoystickMovement);
    r.method("ReseteaarJoystick", &FP_Joystick::ReseteaarJoystick);
    r.method("Enable", &FP_Joystick::Enable);
}
