#include "game/player/GameInputControllerMobile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

eng::RectTransform* GameInputControllerMobile::rect() const { return GetComponent<eng::RectTransform>(); }

glm::vec2 GameInputControllerMobile::KnobPosition() const {
    auto* r = rect();
    return r ? r->anchoredPosition : glm::vec2(0);
}

void GameInputControllerMobile::ResetKnob() {
    if (auto* r = rect()) r->anchoredPosition = {0, 0};
    held_ = false;
}

void GameInputControllerMobile::Start() {
    if (auto* r = rect()) startPosition_ = r->anchoredPosition;
    started_ = true;
}

eng::PointerEventMask GameInputControllerMobile::handledPointerEvents() const {
    return eng::MaskOf(eng::PointerEventType::PointerDown) | eng::MaskOf(eng::PointerEventType::BeginDrag) |
           eng::MaskOf(eng::PointerEventType::Drag) | eng::MaskOf(eng::PointerEventType::EndDrag) |
           eng::MaskOf(eng::PointerEventType::PointerUp);
}

// One finger owns the stick from its press to its lift: a second finger on the knob would make
// it jump between the two.
void GameInputControllerMobile::OnPointerDown(const eng::PointerEventData& e) {
    if (held_) return;
    held_ = true;
    finger_ = e.pointerId;
}

void GameInputControllerMobile::OnBeginDrag(const eng::PointerEventData& e) { follow(e); }
void GameInputControllerMobile::OnDrag(const eng::PointerEventData& e) { follow(e); }

void GameInputControllerMobile::OnEndDrag(const eng::PointerEventData& e) {
    if (held_ && e.pointerId == finger_) lift();
}
void GameInputControllerMobile::OnPointerUp(const eng::PointerEventData& e) {
    if (held_ && e.pointerId == finger_) lift();
}

void GameInputControllerMobile::follow(const eng::PointerEventData& e) {
    auto* r = rect();
    if (!r || !started_ || !held_ || e.pointerId != finger_) return;
    // The pointer's offset from the rest position in the parent's units: its offset from where
    // the knob is now, plus where the knob is from its rest.
    glm::mat3 toScreen = r->parentFrame().parentToScreen;
    glm::vec3 d = glm::inverse(toScreen) * glm::vec3(e.position - r->screenPosition(), 0);
    glm::vec2 offset = glm::vec2(d) + (r->anchoredPosition - startPosition_);
    float range = static_cast<float>(std::max(MovementRange, 0));
    for (int i = 0; i < 2; ++i) {
        if (!std::isfinite(offset[i])) offset[i] = 0;
        offset[i] = std::clamp(std::trunc(offset[i]), -range, range);
    }
    r->anchoredPosition = startPosition_ + offset;
}

void GameInputControllerMobile::lift() {
    held_ = false;
    if (auto* r = rect()) r->anchoredPosition = startPosition_;
}

// Switched off under a finger, the stick gets no lift: it lets go itself.
void GameInputControllerMobile::OnDisable() {
    if (held_) lift();
}

ENG_ENUM(GameInputControllerMobile::AxisOption, "Both", "OnlyHorizontal", "OnlyVertical");

ENG_REGISTER(GameInputControllerMobile) {
    r.field("MovementRange", &GameInputControllerMobile::MovementRange);
    r.field("axesToUse", &GameInputControllerMobile::axesToUse);
    r.field("horizontalAxisName", &GameInputControllerMobile::horizontalAxisName);
    r.field("verticalAxisName", &GameInputControllerMobile::verticalAxisName);
    r.method("ResetKnob", &GameInputControllerMobile::ResetKnob);
}
