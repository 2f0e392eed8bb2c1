/*
 * Turns trigger contacts into scene events, an object switched on or a moved player. The zones
 * that react to the player alone first ask EsJugador, then write a trace record through Zona and
 * only then act, so the record precedes whatever the listeners do. Teleport skips that gate and
 * writes its own record after the move.
 */
#include "game/puzzles/EventTriggerEnterExit.h"

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/ES_Tags.h"
#include "game/puzzles/SceneCellarManager.h"

bool EsJugador(const eng::Collider* otro) {
    return otro && otro->object() && otro->object()->CompareTag(ES_Tags::Jugador);
}

namespace {
void Zona(const eng::Component* c, const char* cambio) {
    // Tested first so that the path and the record's fields are not built while tracing is off.
    if (eng::Trace::Enabled())
        eng::Trace::Record("trigger_zone",
                           {{"object", c->object()->path()}, {"component", c->typeName()}, {"change", cambio}});
}
}  // namespace

void EventTriggerEnterExit::OnTriggerEnter(eng::Collider* otro) {
    if (!EsJugador(otro)) return;
    Zona(this, "enter");
    onEnter.Invoke();
}

void EventTriggerEnterExit::OnTriggerExit(eng::Collider* otro) {
    if (!EsJugador(otro)) return;
    Zona(this, "exit");
    onExit.Invoke();
}

void EventTriggerEnterExitNoRepear::OnTriggerEnter(eng::Collider* otro) {
    if (!EsJugador(otro) || !active) return;
    Zona(this, "enter");
    // Flipped before the event, so a listener that reads active or causes another entry finds the
    // zone already entered.
    active = false;
    onEnter.Invoke();
}

void EventTriggerEnterExitNoRepear::OnTriggerExit(eng::Collider* otro) {
    // An exit counts only after a counted entry: enter, enter, exit, exit raises onEnter once and
    // onExit once. With active true at the start, a player who begins inside and walks out raises
    // nothing.
    if (!EsJugador(otro) || active) return;
    Zona(this, "exit");
    active = true;
    onExit.Invoke();
}

void enterTriggerIf::OnTriggerEnter(eng::Collider* otro) {
    if (!EsJugador(otro)) return;
    Zona(this, "enter");
    onEnter.Invoke();
}

void enterTriggerIf::OnTriggerExit(eng::Collider* otro) {
    if (!EsJugador(otro)) return;
    Zona(this, "exit");
    onExit.Invoke();
    // Looked up after onExit has run, so a finale that onExit itself starts already holds back
    // onExitEnemies on this same exit.
    const SceneCellarManager* m = world().FindObjectOfType<SceneCellarManager>();
    if (!(m && m->startedFin)) onExitEnemies.Invoke();
}

void TrigEventDoor::OnTriggerEnter(eng::Collider* otro) {
    if (!EsJugador(otro)) return;
    Zona(this, "enter");
    eventForInteraction.Invoke();
}

void enaZone::OnTriggerEnter(eng::Collider* otro) {
    if (!EsJugador(otro)) return;
    Zona(this, "enter");
    if (EnableyshiyObject) EnableyshiyObject->SetActive(true);
}

void Teleport::OnTriggerEnter(eng::Collider* otro) {
    // Any entering object carries the player, as the level was built to do.
    if (!otro || !thePlayer || !teleportTarget) return;
    // Copied before the move, so the record shows the point used even if the target moves along
    // with the player.
    const glm::vec3 destino = teleportTarget->position();
    thePlayer->transform()->setPosition(destino);
    if (eng::Trace::Enabled())
        eng::Trace::Record("teleport", {{"object", object()->path()},
                                        {"player", thePlayer->path()},
                                        {"by", otro->object()->path()},
                                        {"to", {destino.x, destino.y, destino.z}}});
}

ENG_REGISTER(EventTriggerEnterExit) {
    r.field("onEnter", &EventTriggerEnterExit::onEnter);
    r.field("onExit", &EventTriggerEnterExit::onExit);
}

ENG_REGISTER(EventTriggerEnterExitNoRepear) {
    r.field("onEnter", &EventTriggerEnterExitNoRepear::onEnter);
    r.field("onExit", &EventTriggerEnterExitNoRepear::onExit);
    r.field("active", &EventTriggerEnterExitNoRepear::active);
}

ENG_REGISTER(enterTriggerIf) {
    r.field("onEnter", &enterTriggerIf::onEnter);
    r.field("onExit", &enterTriggerIf::onExit);
    r.field("onExitEnemies", &enterTriggerIf::onExitEnemies);
}

ENG_REGISTER(TrigEventDoor) { r.field("eventForInteraction", &TrigEventDoor::eventForInteraction); }

ENG_REGISTER(enaZone) {
    r.field("EnableyshiyObject", &enaZone::EnableyshiyObject);
    r.field("safeTP", &enaZone::safeTP);
}

ENG_REGISTER(Teleport) {
    r.field("teleportTarget", &Teleport::teleportTarget);
    r.field("thePlayer", &Teleport::thePlayer);
}
