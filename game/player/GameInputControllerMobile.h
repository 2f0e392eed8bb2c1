// The second player's drag stick: the knob is this object itself, moved by one finger within
// MovementRange canvas units of where it rests on each axis, and back at rest when the finger lifts.
// The movement reads the knob's offset (its anchored position, which rests at zero).
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class RectTransform;
}

class GameInputControllerMobile : public eng::Component, public eng::PointerHandler {
public:
    enum class AxisOption { Both, OnlyHorizontal, OnlyVertical };

    int MovementRange = 100;                        // canvas units, per axis
    AxisOption axesToUse = AxisOption::Both;        // read by nothing
    std::string horizontalAxisName = "Horizontal";  // read by nothing
    std::string verticalAxisName = "Vertical";      // read by nothing

    // The knob's offset from its parent's anchor point, canvas units.
    glm::vec2 KnobPosition() const;
    // Puts the knob back where it rests (control stopped).
    void ResetKnob();

    eng::PointerEventMask handledPointerEvents() const override;
    void OnPointerDown(const eng::PointerEventData& e) override;
    void OnBeginDrag(const eng::PointerEventData& e) override;
    void OnDrag(const eng::PointerEventData& e) override;
    void OnEndDrag(const eng::PointerEventData& e) override;
    void OnPointerUp(const eng::PointerEventData& e) override;

private:
    void Start() override;
    void OnDisable() override;
    void follow(const eng::PointerEventData& e);
    void lift();

    eng::RectTransform* rect() const;
    glm::vec2 startPosition_{0};
    bool started_ = false;
    bool held_ = false;
    int finger_ = 0;
};
