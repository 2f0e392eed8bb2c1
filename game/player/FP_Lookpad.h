// The transparent look area of touch play: pointer velocity while a finger drags.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventTrigger.h"

class FP_Lookpad : public eng::Component {
public:
    glm::vec2 touchInput{0};  // pixels per second
    glm::vec2 prevDelta{0};
    glm::vec2 dragInput{0};
    bool isPressed = false;
    int pointerId = 0;  // the finger that pressed; other fingers do not move the look
    eng::Ref<eng::EventTrigger> eventTrigger;
    eng::Ref<eng::CanvasGroup> canvasGroup;

    // This frame's pointer movement in pixels.
    glm::vec2 LookInput() const;
    bool IsPressed() const { return isPressed; }

    void OnPointerDown(const eng::PointerEventData& e);
    void OnDrag(const eng::PointerEventData& e);
    void OnEndDrag(const eng::PointerEventData& e);

private:
    void Start() override;
    void Update() override;
    void OnDisable() override;
};
