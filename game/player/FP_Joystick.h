// The on-screen movement stick: a knob dragged within dragRadius of the centre.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

class FP_Joystick : public eng::Component, public eng::PointerHandler {
public:
    eng::Ref<eng::RectTransform> stick;
    float dragRadius = 65;             // canvas units
    glm::vec2 colorAlpha{0.5f, 1.0f};  // idle, pressed
    eng::Ref<eng::RectTransform> _canvas;
    bool returningToCentre = false;
    bool pressed = false;
    int pointerId = 0;  // the finger holding the stick
    bool joystickEnabled = true;
    glm::vec2 knobOffset{0};
    eng::Ref<eng::CanvasGroup> fadeGroup;
    // Raised with the stick's Coordinates (a pair: Value::asVec2; asFloat reads x).
    eng::Event OnStartJoystickMovement;
    eng::Event OnJoystickMovement;
    eng::Event OnEndJoystickMovement;

    // In the unit disc: the knob's offset over dragRadius, at unit length beyond it.
    glm::vec2 Coordinates() const;
    glm::vec3 MoveInput() const {
        glm::vec2 c = Coordinates();
        return {c.x, 0, c.y};
    }
    bool IsPressed() const { return pressed; }
    void Enable(bool on) { joystickEnabled = on; }
    // The knob back at the centre at once.
    void ReseteaarJoystick();
    // Turns t toward the stick's direction (x, 0, y) by speed x frame time.
    void Rotate(eng::Transform* t, float speed) const;

    eng::PointerEventMask handledPointerEvents() const override;
    void OnPointerDown(const eng::PointerEventData& e) override;
    void OnDrag(const eng::PointerEventData& e) override;
    void OnPointerUp(const eng::PointerEventData& e) override;

private:
    void Start() override;
    void FixedUpdate() override;
    void OnDisable() override;
    glm::vec2 offsetOf(const eng::PointerEventData& e);
};
