/*
 * Supplies patrol destinations and brings knocked-out enemies back. A respawn has two stages: a
 * request raises a flag and Update retries Colocar until it moves the enemy; then a someWait
 * routine waits, shows the model, restores the sight and plays the dissolve. puntosRecorrido is
 * the authored list, puntosActuales the working copy that points are taken from. All three enemies
 * share that copy, chosenOne and nerbyPoint.
 */
#include "game/enemies/EN_Recorrido.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_EnemigoHK.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/enemies/EN_Ragdoll.h"
#include "game/enemies/EN_Vision.h"
#include "game/enemies/IKnowYouNerby.h"
#include "game/puzzles/PictureItem.h"
#include "game/puzzles/Puzzle_CutCables.h"

// An enemy type absent from the scene leaves a null reference, and a request for it then stays
// pending without effect. A point with no probe is only reported: Colocar still accepts it, even
// beside the player.
void EN_Recorrido::Start() {
    enemigo = world().FindObjectOfType<EN_Enemigo>();
    enemigoIlv = world().FindObjectOfType<EN_EnemigoIlv>();
    enemigoHk = world().FindObjectOfType<EN_EnemigoHK>();
    Inicializar();
    for (auto& p : puntosRecorrido)
        if (p && !p->object()->GetComponent<IKnowYouNerby>())
            eng::Log::Error(p->object()->path(),
                            ": a patrol point without an IKnowYouNerby probe counts as away from the player");
}

// Calling this again restores the full authored list and discards changes made to puntosActuales.
void EN_Recorrido::Inicializar() {
    puntosActuales = puntosRecorrido;
    puntosInicializados = true;
}

std::optional<glm::vec3> EN_Recorrido::ObtenerPunto() {
    // An enemy may ask for a destination before this component's Start has run.
    if (!puntosInicializados) Inicializar();
    if (puntosActuales.empty()) {
        if (!avisadoVacio_) eng::Log::Error(object()->path(), ": EN_Recorrido has no patrol points to draw from");
        avisadoVacio_ = true;
        return std::nullopt;
    }
    // The upper bound is exclusive: 5 points give indices 0 to 4. An empty slot yields no point
    // and no log entry, so callers must handle nullopt.
    const auto& p = puntosActuales[eng::Random::Range(0, static_cast<int>(puntosActuales.size()))];
    if (!p) return std::nullopt;
    return p->position();
}

glm::vec3 EN_Recorrido::ObtenerPuntoMasLejano(glm::vec3 origen) {
    glm::vec3 mejor(0);
    // Below any real distance, so a point lying exactly at origen can still be chosen; the strict
    // comparison keeps the first of equals.
    float lejos = -1;
    for (auto& p : puntosActuales) {
        if (!p) continue;
        float d = glm::distance(origen, p->position());
        if (d > lejos) {
            lejos = d;
            mejor = p->position();
        }
    }
    return mejor;
}

// Every false return comes before the enemy is touched, so a failed try can simply be repeated
// next frame. chosenOne and nerbyPoint may still have changed.
bool EN_Recorrido::Colocar(EN_EnemigoBase* e) {
    if (puntosActuales.empty() || puntosRecorrido.empty()) return false;
    int i = eng::Random::Range(0, static_cast<int>(puntosRecorrido.size()));
    // The index is drawn over the authored list but used on the working one. With 6 authored and 4
    // current points, draws 4 and 5 end this try.
    if (i >= static_cast<int>(puntosActuales.size())) return false;
    chosenOne = puntosActuales[i];
    if (!chosenOne) return false;
    nerbyPoint = chosenOne->object()->GetComponent<IKnowYouNerby>();
    if (nerbyPoint && nerbyPoint->nerby) return false;
    // Move first, then enable: the agent must start from the new point, not from where the body
    // fell.
    e->transform()->setPosition(chosenOne->position());
    if (e->agente) e->agente->setEnabled(true);
    e->ActivarAgente();
    glm::vec3 p = chosenOne->position();
    eng::Trace::Record("enemy_return",
                       {{"enemy", e->object()->name()}, {"cause", "respawn"}, {"position", {p.x, p.y, p.z}}});
    return true;
}

// Each flag is cleared only after a successful placing, which also makes its routine start once
// per respawn. The three checks are independent, so one frame can place several enemies.
void EN_Recorrido::Update() {
    if (findPoint && enemigo && Colocar(enemigo.get())) {
        StartRoutine(someWait());
        findPoint = false;
    }
    if (findPointIlv && enemigoIlv && Colocar(enemigoIlv.get())) {
        StartRoutine(someWaitA());
        findPointIlv = false;
    }
    if (findPointHk && enemigoHk && Colocar(enemigoHk.get())) {
        StartRoutine(someWaitHk());
        findPointHk = false;
    }
}

namespace {
void Mostrar(EN_EnemigoBase* e, eng::SceneObject* modelo) {
    if (modelo) modelo->SetActive(true);
    // Drops the place where the player was lost before the knock-out, so that the enemy resumes
    // its patrol without that old target.
    if (auto* v = e->Vista()) v->ObjetivoAlcanzado();
    e->ContinuarPatrullando_SinVoz();
}
void Terminar(EN_EnemigoBase* e, const char* disolver) {
    if (e->animator) e->animator->object()->SetActive(true);
    // Ends the blindness set by Activar_Ragdoll, after Mostrar has made the model visible.
    if (auto* v = e->Vista()) v->_ignorarJugador = false;
    if (e->animatorDissolve) e->animatorDissolve->Play(disolver);
}
}  // namespace

eng::Routine EN_Recorrido::someWait() {
    co_await eng::WaitSeconds(kEsperaReaparicion);
    // The enemy may have been destroyed during the wait; the other two routines check for the same
    // reason.
    if (!enemigo) co_return;
    Mostrar(enemigo.get(), morraParent.get());
    Terminar(enemigo.get(), kDisolverEntrada);
}

eng::Routine EN_Recorrido::someWaitA() {
    co_await eng::WaitSeconds(kEsperaReaparicion);
    if (!enemigoIlv) co_return;
    Mostrar(enemigoIlv.get(), morraParentIlv.get());
    Terminar(enemigoIlv.get(), kDisolverEntradaOtros);
}

eng::Routine EN_Recorrido::someWaitHk() {
    co_await eng::WaitSeconds(kEsperaReaparicion);
    if (!enemigoHk) co_return;
    Mostrar(enemigoHk.get(), tov.get());
    auto* cables = world().FindObjectOfType<Puzzle_CutCables>(true);
    bool cablesActivos = cables && cables->activatePuzzle;
    // onBornHaldrek is held back while the cable puzzle is active or once pic4 has been taken. A
    // missing puzzle counts as inactive and a missing pic4 as not taken, so with neither present
    // the event fires on every return, provided rpragdoll is set.
    if (!cablesActivos && !(pic4 && pic4->takeOneTime) && rpragdoll) rpragdoll->onBornHaldrek.Invoke();
    Terminar(enemigoHk.get(), kDisolverEntradaOtros);
}

ENG_REGISTER(EN_Recorrido) {
    r.field("puntosRecorrido", &EN_Recorrido::puntosRecorrido);
    r.field("chosenOne", &EN_Recorrido::chosenOne);
    r.field("nerbyPoint", &EN_Recorrido::nerbyPoint);
    r.field("morraParent", &EN_Recorrido::morraParent);
    r.field("morraParentIlv", &EN_Recorrido::morraParentIlv);
    r.field("tov", &EN_Recorrido::tov);
    r.field("enemigo", &EN_Recorrido::enemigo);
    r.field("enemigoIlv", &EN_Recorrido::enemigoIlv);
    r.field("enemigoHk", &EN_Recorrido::enemigoHk);
    r.field("rpragdoll", &EN_Recorrido::rpragdoll);
    // The working list is registered too, but Start overwrites it with puntosRecorrido; points
    // meant to last belong in that one.
    r.field("puntosActuales", &EN_Recorrido::puntosActuales);
    r.field("puntosInicializados", &EN_Recorrido::puntosInicializados);
    r.field("findPoint", &EN_Recorrido::findPoint);
    r.field("findPointIlv", &EN_Recorrido::findPointIlv);
    r.field("findPointHk", &EN_Recorrido::findPointHk);
    r.field("pic4", &EN_Recorrido::pic4);
    r.method("ObtenerPunto3", &EN_Recorrido::ObtenerPunto3);
    r.method("ObtenerPuntoIlv", &EN_Recorrido::ObtenerPuntoIlv);
    r.method("ObtenerPuntoHK", &EN_Recorrido::ObtenerPuntoHK);
    r.method("Inicializar", &EN_Recorrido::Inicializar);
    r.method("someWait", &EN_Recorrido::someWait);
    r.method("someWaitA", &EN_Recorrido::someWaitA);
    r.method("someWaitHk", &EN_Recorrido::someWaitHk);
}
