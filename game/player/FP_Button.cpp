/*
 * Turns pointer events into button state that other code can poll. The events set the held and
 * toggle flags, start the one-frame pulses and record the pointer; Update then derives the drag
 * speed, the fade and the position of a button that follows the finger.
 */
#include "game/player/FP_Button.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIMath.h"

// Turns the speed back into this frame's movement: 12 pixels in 0.02 s are stored as 600 per
// second and read as 12.
glm::vec2 FP_Button::MoveInput() const { return dragVelocity * eng::Time::deltaTime(); }

eng::Routine FP_Button::WasClicked() {
    clickPulse = true;
    // The pulse lasts until the next frame, so pollers get a chance to see it whatever their
    // update order.
    co_await eng::NextFrame();
    clickPulse = false;
}

eng::Routine FP_Button::WasReleased() {
    releasePulse = true;
    co_await eng::NextFrame();
    releasePulse = false;
}

eng::PointerEventMask FP_Button::handledPointerEvents() const {
    return eng::MaskOf(eng::PointerEventType::PointerDown) | eng::MaskOf(eng::PointerEventType::PointerUp) |
           eng::MaskOf(eng::PointerEventType::Drag) | eng::MaskOf(eng::PointerEventType::BeginDrag);
}

void FP_Button::OnPointerDown(const eng::PointerEventData& e) {
    isHeld = true;
    isToggled = !isToggled;
    // Both points start at the touch; otherwise the first speed would include the jump from where
    // the last touch ended.
    previousPointer = currentPointer = e.position;
    StartRoutine(WasClicked());
}

void FP_Button::OnPointerUp(const eng::PointerEventData&) {
    isHeld = false;
    StartRoutine(WasReleased());
}

void FP_Button::OnDrag(const eng::PointerEventData& e) { currentPointer = e.position; }

void FP_Button::Start() {
    fadeGroup = GetComponent<eng::CanvasGroup>();
    if (fadeGroup) fadeGroup->alpha = defaultAlpha;
    buttonRect = GetComponent<eng::RectTransform>();
    if (buttonRect) restAnchoredPosition = buttonRect->anchoredPosition;
}

void FP_Button::Update() {
    float dt = eng::Time::deltaTime();
    // A frame of zero length keeps the last speed instead of dividing by zero.
    if (dt > 0) dragVelocity = (currentPointer - previousPointer) / dt;
    previousPointer = currentPointer;
    if (fadeGroup) {
        if (!isHeld) fadeGroup->alpha = defaultAlpha;
        else if (Interactable) fadeGroup->alpha = activeAlpha;
    }
    if (!Dynamic || !buttonRect) return;
    if (!isHeld) {
        buttonRect->anchoredPosition = restAnchoredPosition;
    } else if (myCanvas) {
        auto* canvasRect = myCanvas->GetComponent<eng::RectTransform>();
        // The button moves only when the pointer can be mapped onto the canvas; failing that it
        // stays where it was.
        if (canvasRect && eng::ScreenPointToLocalPointInRectangle(*canvasRect, currentPointer, localPointer))
            buttonRect->setScreenPosition(currentPointer);
    }
}

ENG_REGISTER(FP_Button) {
    r.field("myCanvas", &FP_Button::myCanvas);
    r.field("defaultAlpha", &FP_Button::defaultAlpha);
    r.field("activeAlpha", &FP_Button::activeAlpha);
    r.field("Interactable", &FP_Button::Interactable);
    r.field("Dynamic", &FP_Button::Dynamic);
    r.method("WasClicked", &FP_Button::WasClicked);
    r.method("WasReleased", &FP_Button::WasReleased);
}
