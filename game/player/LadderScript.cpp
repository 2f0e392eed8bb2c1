/*
 * Moves the player up a ladder by switching off the body's collision and shifting its transform
 * each frame. Trigger entry goes through entrar, which remembers the zone; the keys or the
 * on-screen button then set buttonpressed, and trepar, run from each class's Update, does the
 * rise. Once the body stops colliding, trepar also has to notice that the zone has been left. Both
 * ways out end in salir, which restores collision and clears the flags.
 */
#include "game/player/LadderScript.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "game/core/ES_Controles.h"
#include "game/core/ES_Tags.h"
#include "game/player/FP_Input.h"

void LadderScriptBase::Start() {
    playerInput = GetComponent<eng::CharacterController>();
    playerG = transform();
    insideLadder = false;
}

// Returns early when the body is already in the wanted state, so trepar can call it on every
// climbing frame and "climb" is traced once per switch-off.
void LadderScriptBase::cuerpo(bool colisiona) {
    if (!playerInput || playerInput->enabled() == colisiona) return;
    // A body that stops colliding leaves every trigger at once; that exit is not the player
    // leaving the ladder.
    apagando_ = !colisiona;
    playerInput->setEnabled(colisiona);
    apagando_ = false;
    if (!colisiona) trazar("climb");
}

void LadderScriptBase::trazar(const char* accion) const {
    eng::Trace::Record("ladder", {{"action", accion}, {"y", transform()->position().y}});
}

void LadderScriptBase::entrar(eng::Collider* zona) {
    zona_ = zona;
    if (!insideLadder) trazar("enter");
    insideLadder = true;
    if (ButtonObject) ButtonObject->SetActive(true);
}

// Harmless to repeat: the brake key runs it every frame it is held, and "leave" is traced just
// when a ladder was being used.
void LadderScriptBase::salir() {
    if (ButtonObject) ButtonObject->SetActive(false);
    cuerpo(true);
    if (insideLadder) trazar("leave");
    insideLadder = false;
    buttonpressed = false;
}

void LadderScriptBase::OnTriggerExit(eng::Collider* otro) {
    if (apagando_ || !otro->object()->CompareTag(etiqueta())) return;
    salir();
}

// Tests the two ends and the middle of the capsule's axis against the zone. With a radius of 0.3,
// a zone point 0.25 away from one of them counts as inside, 0.35 does not. A disabled zone
// contains nothing.
bool CuerpoEnZona(const eng::CharacterController& cuerpo, const eng::Collider& zona) {
    if (!zona.isActiveAndEnabled()) return false;
    glm::vec3 a, b;
    cuerpo.worldSegment(a, b);
    float r = cuerpo.worldRadius();
    for (glm::vec3 p : {a, (a + b) * 0.5f, b})
        if (glm::distance(zona.ClosestPoint(p), p) <= r) return true;
    return false;
}

bool LadderScriptBase::sigueDentro() const { return zona_ && playerInput && CuerpoEnZona(*playerInput, *zona_); }

void LadderScriptBase::trepar() {
    // A body that does not collide is not seen by the trigger: the ladder watches it itself.
    if (insideLadder && playerInput && !playerInput->enabled() && !sigueDentro()) {
        salir();
        return;
    }
    if (!insideLadder || !buttonpressed) return;
    cuerpo(false);
    if (ladderHeight <= 0) {
        // The step is 1 / ladderHeight: nothing sensible rises by an infinite step.
        if (!avisado_) eng::Log::Error(object()->path(), ": ladderHeight must be above 0 to climb");
        avisado_ = true;
        return;
    }
    // The step is per frame, not per second: a ladderHeight of 20 lifts the body 0.05 m each
    // frame.
    if (playerG) playerG->setPosition(playerG->position() + glm::vec3(0, 1, 0) / ladderHeight);
}

const std::string& LadderScript::etiqueta() const { return ES_Tags::Escalera; }
const std::string& LadderScriptNew::etiqueta() const { return ES_Tags::Jugador; }

void LadderScript::OnTriggerEnter(eng::Collider* otro) {
    if (!otro->object()->CompareTag(etiqueta())) return;
    if (capsCol) capsCol->setEnabled(true);
    entrar(otro);
}

void LadderScriptNew::OnTriggerEnter(eng::Collider* otro) {
    if (otro->object()->CompareTag(etiqueta())) entrar(otro);
}

void LadderScript::Update() {
    if (JuegoDeEscritorio())
        if (ES_Controles* c = ES_Controles::controles.get()) {
            // Climbing is the accelerate key, letting go the brake key.
            if (TeclaMantenida(c->teclaAcelerar)) buttonpressed = true;
            // Letting go stops the rise, but collision stays off until salir runs.
            if (TeclaSoltada(c->teclaAcelerar)) buttonpressed = false;
            // Comes after the accelerate key, so with both held the brake wins.
            if (TeclaMantenida(c->teclaFrenar)) salir();
        }
    trepar();
}

ENG_REGISTER(LadderScriptBase) {
    r.field("insideLadder", &LadderScriptBase::insideLadder);
    r.field("buttonpressed", &LadderScriptBase::buttonpressed);
    r.field("ladderHeight", &LadderScriptBase::ladderHeight);
    r.field("ButtonObject", &LadderScriptBase::ButtonObject);
    r.field("playerController", &LadderScriptBase::playerController);
    r.field("buttonLadder", &LadderScriptBase::buttonLadder);
    r.method("ButtonDisObj", &LadderScriptBase::ButtonDisObj);
}

ENG_REGISTER(LadderScript) {
    r.base<LadderScriptBase>();
    r.field("capsCol", &LadderScript::capsCol);
    r.method("ButtonObj", &LadderScript::ButtonObj);
}

ENG_REGISTER(LadderScriptNew) {
    r.base<LadderScriptBase>();
    r.method("ButtonObj", &LadderScriptNew::ButtonObj);
}
