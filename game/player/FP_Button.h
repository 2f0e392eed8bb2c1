// A touch button of the first-person controls: held, toggle and one-frame pulse states.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

class FP_Button : public eng::Component, public eng::PointerHandler {
public:
    eng::Ref<eng::Canvas> myCanvas;
    float defaultAlpha = 0.5f;
    float activeAlpha = 1.0f;
    bool Interactable = true;
    bool Dynamic = false;  // follows the finger while held
    bool isHeld = false;
    bool isToggled = false;
    bool clickPulse = false;
    bool releasePulse = false;
    eng::Ref<eng::CanvasGroup> fadeGroup;
    glm::vec2 dragVelocity{0};
    glm::vec2 previousPointer{0}, currentPointer{0};
    glm::vec2 restAnchoredPosition{0};
    glm::vec2 localPointer{0};
    eng::Ref<eng::RectTransform> buttonRect;

    bool IsPressed() const { return isHeld; }
    bool Toggle() const { return isToggled; }
    bool OnPress() const { return clickPulse; }
    bool OnRelease() const { return releasePulse; }
    glm::vec2 MoveInput() const;
    eng::Routine WasClicked();
    eng::Routine WasReleased();

    // Press holds the button and pulses a click; release lets go and pulses a release; a
    // drag moves the pointer the button follows.
    eng::PointerEventMask handledPointerEvents() const override;
    void OnPointerDown(const eng::PointerEventData& e) override;
    void OnPointerUp(const eng::PointerEventData& e) override;
    void OnDrag(const eng::PointerEventData& e) override;

private:
    void Start() override;
    void Update() override;
};
