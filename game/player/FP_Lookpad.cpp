#include "game/player/FP_Lookpad.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

glm::vec2 FP_Lookpad::LookInput() const { return touchInput * eng::Time::deltaTime(); }

void FP_Lookpad::Start() {
    if (!eventTrigger) eventTrigger = GetComponent<eng::EventTrigger>();
    if (eventTrigger) {
        eng::Ref<FP_Lookpad> self(this);
        eventTrigger->AddListener(eng::PointerEventType::PointerDown, [self](const eng::PointerEventData& e) {
            if (self) self->OnPointerDown(e);
        });
        eventTrigger->AddListener(eng::PointerEventType::Drag, [self](const eng::PointerEventData& e) {
            if (self) self->OnDrag(e);
        });
        eventTrigger->AddListener(eng::PointerEventType::EndDrag, [self](const eng::PointerEventData& e) {
            if (self) self->OnEndDrag(e);
        });
        // A tap ends without a drag; without this the pad would stay held and refuse every
        // later finger.
        eventTrigger->AddListener(eng::PointerEventType::PointerUp, [self](const eng::PointerEventData& e) {
            if (self) self->OnEndDrag(e);
        });
    }
    canvasGroup = GetComponent<eng::CanvasGroup>();
    if (canvasGroup) canvasGroup->alpha = 0;
}

void FP_Lookpad::OnPointerDown(const eng::PointerEventData& e) {
    e.Use();
    if (isPressed) return;  // a second finger must not make the view jump between fingers
    pointerId = e.pointerId;
    isPressed = true;
    prevDelta = dragInput = e.position;
}

void FP_Lookpad::OnDrag(const eng::PointerEventData& e) {
    e.Use();
    if (e.pointerId != pointerId) return;
    dragInput = e.position;
}

void FP_Lookpad::OnEndDrag(const eng::PointerEventData& e) {
    if (e.pointerId != pointerId) return;
    isPressed = false;
    touchInput = {0, 0};
}

// Switched off under a finger, the pad gets no end of drag; it lets go itself.
void FP_Lookpad::OnDisable() {
    isPressed = false;
    touchInput = {0, 0};
}

void FP_Lookpad::Update() {
    float dt = eng::Time::deltaTime();
    // A paused game (time scale 0) keeps the last velocity rather than dividing by zero.
    if (dt > 0) touchInput = (dragInput - prevDelta) / dt;
    prevDelta = dragInput;
}

ENG_REGISTER(FP_Lookpad) {
    r.field("eventTrigger", &FP_Lookpad::eventTrigger);
    r.field("canvasGroup", &FP_Lookpad::canvasGroup);
}
