/*
 * Turns a use, a switch-on or a direct call into a caption or a scene-bound event. The
 * Interaccionar overrides react to Recoger alone and ignore their second argument. Whatever must
 * happen later runs as a routine, so the use itself does not wait for it. The registrations at the
 * end tie the members to their names as text.
 */
#include "game/interaction/IT_SoloObservar.h"

#include "engine/core/World.h"
#include "game/player/JG_Vision.h"
#include "game/ui/FloatingUINew.h"
#include "game/ui/UI_Canvas.h"

namespace {
constexpr float kEsperaApagar = 2;  // seconds past the caption's delay before switching off
}

void IT_SoloObservar::Interaccionar(Accion_Interaccion accion, bool) {
    if (accion != Accion_Interaccion::Recoger) return;
    StartRoutine(handTimeout());
    UI_Canvas::Observar(observacion);
}

eng::Routine IT_SoloObservar::handTimeout() {
    // The hand comes back on after the wait whatever its state was before the use.
    VisibleParaMano(false);
    co_await eng::WaitSeconds(handTimeot);
    VisibleParaMano(true);
}

eng::Routine IT_ObserMomentum::WaitBeforeShow() {
    co_await eng::WaitSeconds(delay);
    UI_Canvas::Observar(observacion);
    StartRoutine(WaitDis());
}

eng::Routine IT_ObserMomentum::WaitDis() {
    // This wait starts once the caption is out, so delay counts twice: with delay 3 the caption
    // comes at 3 seconds and the switch-off 5 seconds later, at 8.
    co_await eng::WaitSeconds(delay + kEsperaApagar);
    // The reference is set in Start, not in OnEnable, hence the check. Switching off here is what
    // lets a later switch-on run OnEnable and the whole cycle again.
    if (componentePropio) componentePropio->setEnabled(false);
}

void IE_IntEvent::Interaccionar(Accion_Interaccion accion, bool) {
    if (accion == Accion_Interaccion::Recoger) IEn.Invoke();
}

void IE_IntEventWithDelay::Interaccionar(Accion_Interaccion accion, bool) {
    if (accion != Accion_Interaccion::Recoger) return;
    IEn.Invoke();
    StartRoutine(waitDelay());
}

eng::Routine IE_IntEventWithDelay::waitDelay() {
    // Two uses one second apart with timeDelay 5 raise IEnDelay twice, at 5 and at 6 seconds.
    co_await eng::WaitSeconds(timeDelay);
    IEnDelay.Invoke();
}

void IT_Pustishka::Awake() {
    Vision = world().FindObjectOfType<JG_Vision>();
    vision2 = world().FindObjectOfType<SphereCast>();
}

void IT_Pustishka::Update() {
    // Cleared again on each frame in which the probe holds nothing; nothing here sets Ready back
    // to true.
    if (vision2 && !vision2->ElementoEnVista2 && FloatingUIB) FloatingUIB->Ready = false;
}

void OneTimesActivatedEvent::activateNow() {
    if (activated) return;
    // Set before the event is raised, so a listener that calls activateNow again returns at once
    // instead of looping.
    activated = true;
    activate.Invoke();
}

ENG_REGISTER(IT_SoloObservar) {
    r.base<IT_Interactivo>();
    r.field("observacion", &IT_SoloObservar::observacion);
    r.field("handTimeot", &IT_SoloObservar::handTimeot);
    r.method("handTimeout", &IT_SoloObservar::handTimeout);
}

ENG_REGISTER(IT_ObserMomentum) {
    r.base<IT_Interactivo>();
    r.field("observacion", &IT_ObserMomentum::observacion);
    r.field("delay", &IT_ObserMomentum::delay);
    r.method("WaitBeforeShow", &IT_ObserMomentum::WaitBeforeShow);
    r.method("WaitDis", &IT_ObserMomentum::WaitDis);
}

ENG_REGISTER(IE_IntEvent) {
    r.base<IT_Interactivo>();
    r.field("IEn", &IE_IntEvent::IEn);
}

ENG_REGISTER(IE_IntEventWithDelay) {
    r.base<IT_Interactivo>();
    r.field("IEn", &IE_IntEventWithDelay::IEn);
    r.field("IEnDelay", &IE_IntEventWithDelay::IEnDelay);
    r.field("timeDelay", &IE_IntEventWithDelay::timeDelay);
    r.method("waitDelay", &IE_IntEventWithDelay::waitDelay);
}

ENG_REGISTER(IT_Pustishka) { r.base<IT_Interactivo>(); }

ENG_REGISTER(IT_SoloNombreroHAHA) { r.base<IT_Interactivo>(); }

ENG_REGISTER(InteractableEvent) { r.field("eventForInteraction", &InteractableEvent::eventForInteraction); }

ENG_REGISTER(interChem) {
    r.field("isInRange", &interChem::isInRange);
    r.field("InteractAction", &interChem::InteractAction);
}

ENG_REGISTER(OneTimesActivatedEvent) {
    r.field("activate", &OneTimesActivatedEvent::activate);
    r.field("activated", &OneTimesActivatedEvent::activated);
    r.method("activateNow", &OneTimesActivatedEvent::activateNow);
}
