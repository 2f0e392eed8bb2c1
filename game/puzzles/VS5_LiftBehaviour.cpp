#include "game/puzzles/VS5_LiftBehaviour.h"

#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "game/core/ES_Tags.h"

void LiftCollider::OnTriggerEnter(eng::Collider* otro) {
    if (!otro || !otro->object()->CompareTag(ES_Tags::Jugador)) return;
    inLift = true;
    onTriggerenter.Invoke();
    eng::Trace::Record("lift", {{"change", "boarded"}});
}

void LiftCollider::OnTriggerExit(eng::Collider* otro) {
    if (!otro || !otro->object()->CompareTag(ES_Tags::Jugador)) return;
    inLift = false;
    onTriggerexit.Invoke();
    eng::Trace::Record("lift", {{"change", "left"}});
}

ENG_REGISTER(LiftCollider) {
    r.field("inLift", &LiftCollider::inLift);
    r.field("onTriggerenter", &LiftCollider::onTriggerenter);
    r.field("onTriggerexit", &LiftCollider::onTriggerexit);
}
