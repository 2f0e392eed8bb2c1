/*
 * Runs the visitor's scripted scene through flags shared by timed routines and the physics step.
 * The routines wait, raise events and set flags; FixedUpdate reads the flags to move, turn and
 * pose her, and starts a phrase once it is armed and the player is near. OriellaHere begins the
 * arrival, which arms the first phrase; each answer then arms the next one, ending either in the
 * walk out or in the pizza action. The movement flags do not exclude one another, so a routine
 * must clear the old one before it sets the next.
 */
#include "game/enemies/OriellaNPC.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/core/ES_Preferencias.h"
#include "game/core/ES_Tags.h"
#include "game/core/ST_Audio.h"
#include "game/core/Sonidos.h"
#include "game/enemies/IKnowYouNerby.h"

namespace {
// Compared with a squared length, so the tolerance is 0.00001 m.
constexpr float kExacto = 1e-10f;  // squared metres: she stands on the point
// Poses carried by the animator integer.
constexpr int kCaminando = 0, kDePie = 1, kPizza = 2, kSinPizza = 3;
}  // namespace

OriellaNPC::OriellaNPC() : poseParameter(ES_Roles::ParametroEstado) {}

void OriellaNPC::Start() {
    if (!objPlayer) objPlayer = world().FindWithTag(ES_Tags::Jugador);
}

// The speed is per physics step and is not scaled by time. At 0.02 a step, a gap of 0.05 shrinks
// to 0.03, then 0.01, then she is put on the point itself. Since the step is never negative, a gap
// of zero always takes that first branch and is never divided by.
bool OriellaNPC::Caminar(const eng::Transform& hacia) {
    eng::Transform* t = transform();
    const glm::vec3 desde = t->position(), a = hacia.position();
    const glm::vec3 falta = a - desde;
    const float largo = glm::length(falta), paso = std::max(SpeedMoving, 0.0f);
    t->setPosition(largo <= paso ? a : desde + falta / largo * paso);
    const glm::vec3 queda = a - t->position();
    return glm::dot(queda, queda) < kExacto;
}

// Takes on the point's own rotation, not the direction toward the point. With SpeedRot at 0.1, a
// 90 degree turn leaves 81, then 72.9, so it slows as it ends.
void OriellaNPC::Girar(const eng::Transform& hacia) {
    transform()->setRotation(glm::slerp(transform()->rotation(), hacia.rotation(), std::clamp(SpeedRot, 0.0f, 1.0f)));
}

void OriellaNPC::Pose(int valor) {
    if (animator) animator->SetInteger(poseParameter, valor);
}

// Later blocks override the pose set by earlier ones: the pizza pose beats walking, and
// IdleNoPizza beats both.
void OriellaNPC::FixedUpdate() {
    if (idle && pointStart) {
        const bool llego = Caminar(*pointStart);
        Girar(*pointStart);
        Pose(llego ? kDePie : kCaminando);
    }
    if (MoveEndEnter && pointEnd) {
        const bool llego = Caminar(*pointEnd);
        // She walks to pointEnd but turns to pointStart's rotation; on the way out the two roles
        // are swapped.
        if (pointStart) Girar(*pointStart);
        Pose(llego ? kDePie : kCaminando);
    }
    if (RotAway && pointEnd) Girar(*pointEnd);
    if (MoveAway && pointStart) Pose(Caminar(*pointStart) ? kDePie : kCaminando);
    if (ActBool) Pose(kPizza);
    if (IdleNoPizza) Pose(kSinPizza);
    // Until itsReady is set, neither the nearness events nor the phrases run, though she still
    // moves. This class reads the flag but never sets it.
    if (!itsReady) return;

    const bool cerca =
        objPlayer &&
        IKnowYouNerby::Cerca(glm::distance(transform()->position(), objPlayer->transform()->position()), d1, d2);
    playerOriellaNerby = cerca;
    // A missing player counts as not near. Both nearness events are raised on every physics step,
    // not just on a change, so their listeners must bear repetition.
    if (!cerca) {
        playerNoNerby.Invoke();
        return;
    }
    playerNerby.Invoke();
    // Each flag is a one-time order: it waits while the player is away, and is cleared once its
    // routine starts so that the next step does not start it again.
    if (fphr1) {
        StartRoutine(pra1());
        fphr1 = false;
    }
    if (fphr2) {
        StartRoutine(pra2());
        fphr2 = false;
    }
    if (fphr3) {
        StartRoutine(pra3());
        fphr3 = false;
    }
    if (fphr4) {
        StartRoutine(pra4());
        fphr4 = false;
    }
}

void OriellaNPC::Registrar(const char* cambio, const char* clave, int valor) {
    // Checked first so that no record is built while tracing is off.
    if (!eng::Trace::Enabled()) return;
    nlohmann::json r{{"object", object()->path()}, {"change", cambio}};
    if (clave) r[clave] = valor;
    eng::Trace::Record("visitor", std::move(r));
}

void OriellaNPC::Subtitulo(int frase, bool visible) {
    // A phrase of 0 becomes a huge index after the cast, so the single size check below rejects it
    // as well.
    const size_t i = size_t(frase - 1);
    if (i < PhrasesObj.size() && PhrasesObj[i]) PhrasesObj[i]->SetActive(visible);
}

void OriellaNPC::Decir(int frase) {
    Registrar("phrase", "phrase", frase);
    const Sonidos* sonidos = Sonidos::sonidos.get();
    const size_t i = size_t(frase - 1);
    // A missing clip only leaves the phrase silent: its subtitle is still shown.
    if (sonidos && i < sonidos->OriellaPhrases.size())
        ST_Audio::EnPosicionGlobal(sonidos->OriellaPhrases[i], transform()->position(), kVolumen);
    Subtitulo(frase, true);
}

void OriellaNPC::OriellaHere() {
    // A second call while she is still arriving would walk a second arrival beside the first.
    if (llegada_.running()) return;
    Registrar("arrive");
    llegada_ = StartRoutine(WalkAndStand());
}

eng::Routine OriellaNPC::WalkAndStand() {
    idle = true;
    co_await eng::WaitSeconds(5);
    // Started beside this routine, so she walks in while the door is held open: it opens at 5 s,
    // closes at 7 s, and the first phrase is armed at 8 s.
    StartRoutine(Open());
    Registrar("walk_in");
    // Cleared before MoveEndEnter is set; with both on, each physics step would pull her toward
    // both points.
    idle = false;
    MoveEndEnter = true;
    co_await eng::WaitSeconds(3);
    fphr1 = true;
}

eng::Routine OriellaNPC::Open() {
    EventOpen.Invoke();
    co_await eng::WaitSeconds(2);
    EventClose.Invoke();
}

// Despite its name it also opens the door first, to let her out, and holds it half a second less
// than Open.
eng::Routine OriellaNPC::Close() {
    EventOpen.Invoke();
    co_await eng::WaitSeconds(1.5f);
    EventClose.Invoke();
}

// siguiente refers to one of the fphr flags, so the answer does not speak by itself: FixedUpdate
// starts the phrase at the next step with the player near.
void OriellaNPC::Responder(const char* respuesta, eng::Event& ocultar, bool& siguiente) {
    if (eng::Trace::Enabled())
        eng::Trace::Record("visitor", {{"object", object()->path()}, {"change", "answer"}, {"answer", respuesta}});
    ocultar.Invoke();
    siguiente = true;
}

void OriellaNPC::Answer1() { Responder("Answer1", EventAftr1stPhraseNoinv, fphr2); }
// The two answers to the second phrase raise the same hiding event and differ in the phrase armed:
// 3 sends her away, 4 leads to the pizza.
void OriellaNPC::Answer2() { Responder("Answer2", EventAftr2stPhraseNoinv, fphr3); }
void OriellaNPC::Answer2_5() { Responder("Answer2_5", EventAftr2stPhraseNoinv, fphr4); }

eng::Routine OriellaNPC::pra1() {
    Decir(1);
    co_await eng::WaitSeconds(2.2f);
    Subtitulo(1, false);
    EventAftr1stPhrase.Invoke();
    fphr1 = false;
}

// The event that follows the phrase comes only after its subtitle has been hidden, 5.5 s from the
// start.
eng::Routine OriellaNPC::pra2() {
    co_await eng::WaitSeconds(0.5f);
    Decir(2);
    co_await eng::WaitSeconds(5);
    Subtitulo(2, false);
    EventAftr2stPhrase.Invoke();
}

eng::Routine OriellaNPC::pra3() {
    co_await eng::WaitSeconds(0.5f);
    Decir(3);
    co_await eng::WaitSeconds(0.5f);
    // Subtitle 3 is still showing here; RunAwayCor hides it 3 seconds later.
    RunAway();
}

// Counted from its start: phrase 4 at 0.5 s, the pizza action and phrase 5 at 5.8 s, phrase 6 at
// 8.8 s and the final event at 18.8 s.
eng::Routine OriellaNPC::pra4() {
    co_await eng::WaitSeconds(0.5f);
    Decir(4);
    co_await eng::WaitSeconds(5.3f);
    Subtitulo(4, false);
    ActionPizzaPiecePict();
    Decir(5);
    co_await eng::WaitSeconds(3);
    Subtitulo(5, false);
    Decir(6);
    // Runs on its own so that the last subtitle goes after 2.5 s while this routine waits its full
    // 10 s.
    StartRoutine(DisableSubt1());
    co_await eng::WaitSeconds(10);
    Registrar("final");
    EventFinalEv.Invoke();
}

eng::Routine OriellaNPC::DisableSubt1() {
    co_await eng::WaitSeconds(2.5f);
    Subtitulo(6, false);
}

void OriellaNPC::RunAway() { StartRoutine(RunAwayCor()); }

eng::Routine OriellaNPC::RunAwayCor() {
    Registrar("run_away");
    // Ends the hold on pointEnd, which would otherwise work against the walk back.
    MoveEndEnter = false;
    RunAwayEv.Invoke();
    co_await eng::WaitSeconds(3);
    // Set half a second before MoveAway, so she begins to turn before she walks.
    RotAway = true;
    Subtitulo(3, false);
    co_await eng::WaitSeconds(0.5f);
    StartRoutine(Close());
    MoveAway = true;
    // She has these 5 seconds to reach pointStart; when the flags drop she stops wherever she is.
    co_await eng::WaitSeconds(5);
    RotAway = false;
    MoveAway = false;
    co_await eng::WaitSeconds(1.5f);
    Registrar("gone");
}

void OriellaNPC::ActionPizzaPiecePict() { StartRoutine(ActionPizzaa()); }

eng::Routine OriellaNPC::ActionPizzaa() {
    Registrar("pizza");
    MoveEndEnter = false;
    EventAct.Invoke();
    // Stays set after the routine ends, so she keeps the pizza pose until IdleNoPizza overrides it
    // or the flag is cleared from outside.
    ActBool = true;
    co_await eng::WaitSeconds(7);
    Registrar("pizza_end");
    EventEndAct.Invoke();
}

// Raises the same final event as pra4, 20 seconds after it is started.
eng::Routine OriellaNPC::RepeatPictOn() {
    co_await eng::WaitSeconds(20);
    EventFinalEv.Invoke();
}

// The flags that drive FixedUpdate are registered along with the settings, while the arrival
// handle is not, as it belongs to a running routine.
ENG_REGISTER(OriellaNPC) {
    r.field("animator", &OriellaNPC::animator);
    r.field("poseParameter", &OriellaNPC::poseParameter);
    r.field("pointStart", &OriellaNPC::pointStart);
    r.field("pointEnd", &OriellaNPC::pointEnd);
    r.field("SpeedMoving", &OriellaNPC::SpeedMoving);
    r.field("SpeedRot", &OriellaNPC::SpeedRot);
    r.field("playerOriellaNerby", &OriellaNPC::playerOriellaNerby);
    r.field("idle", &OriellaNPC::idle);
    r.field("MoveEndEnter", &OriellaNPC::MoveEndEnter);
    r.field("RotAway", &OriellaNPC::RotAway);
    r.field("MoveAway", &OriellaNPC::MoveAway);
    r.field("ActBool", &OriellaNPC::ActBool);
    r.field("IdleNoPizza", &OriellaNPC::IdleNoPizza);
    r.field("itsReady", &OriellaNPC::itsReady);
    r.field("fphr1", &OriellaNPC::fphr1);
    r.field("fphr2", &OriellaNPC::fphr2);
    r.field("fphr3", &OriellaNPC::fphr3);
    r.field("fphr4", &OriellaNPC::fphr4);
    r.field("EventOpen", &OriellaNPC::EventOpen);
    r.field("EventClose", &OriellaNPC::EventClose);
    r.field("EventAct", &OriellaNPC::EventAct);
    r.field("EventEndAct", &OriellaNPC::EventEndAct);
    r.field("EventAftr1stPhrase", &OriellaNPC::EventAftr1stPhrase);
    r.field("EventAftr2stPhrase", &OriellaNPC::EventAftr2stPhrase);
    r.field("EventAftr1stPhraseNoinv", &OriellaNPC::EventAftr1stPhraseNoinv);
    r.field("EventAftr2stPhraseNoinv", &OriellaNPC::EventAftr2stPhraseNoinv);
    r.field("EventAftr3stPhrase", &OriellaNPC::EventAftr3stPhrase);
    r.field("EventAftr3stPhraseNoinv", &OriellaNPC::EventAftr3stPhraseNoinv);
    r.field("EventFinalEv", &OriellaNPC::EventFinalEv);
    r.field("RunAwayEv", &OriellaNPC::RunAwayEv);
    r.field("playerNerby", &OriellaNPC::playerNerby);
    r.field("playerNoNerby", &OriellaNPC::playerNoNerby);
    r.field("objPlayer", &OriellaNPC::objPlayer);
    r.field("d1", &OriellaNPC::d1);
    r.field("d2", &OriellaNPC::d2);
    r.field("PhrasesObj", &OriellaNPC::PhrasesObj);
    r.method("OriellaHere", &OriellaNPC::OriellaHere);
    r.method("Answer1", &OriellaNPC::Answer1);
    r.method("Answer2", &OriellaNPC::Answer2);
    r.method("Answer2_5", &OriellaNPC::Answer2_5);
    r.method("RunAway", &OriellaNPC::RunAway);
    r.method("ActionPizzaPiecePict", &OriellaNPC::ActionPizzaPiecePict);
    r.method("WalkAndStand", &OriellaNPC::WalkAndStand);
    r.method("Open", &OriellaNPC::Open);
    r.method("Close", &OriellaNPC::Close);
    r.method("RunAwayCor", &OriellaNPC::RunAwayCor);
    r.method("ActionPizzaa", &OriellaNPC::ActionPizzaa);
    r.method("pra1", &OriellaNPC::pra1);
    r.method("pra2", &OriellaNPC::pra2);
    r.method("pra3", &OriellaNPC::pra3);
    r.method("pra4", &OriellaNPC::pra4);
    r.method("DisableSubt1", &OriellaNPC::DisableSubt1);
    r.method("RepeatPictOn", &OriellaNPC::RepeatPictOn);
}
