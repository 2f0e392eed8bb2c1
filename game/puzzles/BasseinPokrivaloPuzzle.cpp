/*
 * Drives the pool's puzzle steps from flags polled in the physics step. A press arms a stone or
 * the cover, FixedUpdate fills its circle while the sight allows it, and the half and full marks
 * set firstPush and secondPush, which start the slides, sounds and events. A finished stone adds
 * itself to the cover's count, and a full count lets the cover be armed in turn. Bolts add to a
 * counter of their own, which then lets a press slide the hatch in two timed legs. Routines do the
 * timing; the movement itself happens in FixedUpdate.
 */
#include "game/puzzles/BasseinPokrivaloPuzzle.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "game/interaction/IT_Cartera.h"
#include "game/player/FP_Controller.h"
#include "game/player/JG_Vision.h"
#include "game/puzzles/EventTriggerEnterExit.h"
#include "game/puzzles/PZ_1_CajaFuerte.h"
#include "game/puzzles/PZ_Capitulo.h"
#include "game/puzzles/TPFromSecretPlaces.h"
#include "game/ui/UI_Canvas.h"

namespace {
void Piscina(const char* paso, const eng::Component& c, nlohmann::json extra = nlohmann::json::object()) {
    extra["step"] = paso;
    extra["object"] = c.object()->path();
    eng::Trace::Record("pool", std::move(extra));
}

// Covers a share of the distance still left, so repeated calls slow down towards the goal: with
// 0.1 and 1 m to go, the first call moves 0.1 m, the second 0.09 m. If either transform is
// missing, nothing moves.
void Acercar(eng::Transform* t, const eng::Transform* hacia, float parte) {
    if (t && hacia) t->setPosition(glm::mix(t->position(), hacia->position(), parte));
}

// The circle both the stones and the cover fill: Speed a second while both flags allow, clamped to
// 0..1. True the step it is full (exactly 1, which the clamp lands on): then it empties and stops
// filling.
bool Llenar(eng::Image* circle, float Speed, bool crcleReady, bool& crcleReady2) {
    // With no circle nothing counts as full, so the second push cannot come from here.
    if (!circle) return false;
    // At Speed 0.5 and a step of 0.02 s each call adds 0.01, so the circle takes about 100 steps,
    // or two seconds.
    if (crcleReady && crcleReady2)
        circle->fillAmount = std::clamp(circle->fillAmount + Speed * eng::Time::deltaTime(), 0.0f, 1.0f);
    if (circle->fillAmount != 1.0f) return false;
    // Nothing here sets the flag back to true, so an object gets one full circle unless the flag
    // is raised from elsewhere.
    crcleReady2 = false;
    circle->fillAmount = 0;
    return true;
}
}  // namespace

// ---- a stone -------------------------------------------------------------------------------

void StonesPuzzle::Awake() {
    IT_Interactivo::Awake();
    vision = world().FindObjectOfType<JG_Vision>();
}

// Letting go does not disarm the stone here; FixedUpdate does that once the sight's label stops
// matching.
void StonesPuzzle::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    if (accion == Accion_Interaccion::Recoger && !seSolto) ready = true;
}

void StonesPuzzle::FixedUpdate() {
    // After envista this test is skipped, and crcleReady and ready keep their last values. A
    // missing vision or label counts as a mismatch, which disarms the stone and empties the
    // circle.
    if (enVista) {
        const eng::Text* nombre = vision ? vision->TextoNombre.get() : nullptr;
        if (nombre && nombre->text == ctivateNombre) {
            crcleReady = true;
        } else {
            crcleReady = false;
            ready = false;
            if (circle) circle->fillAmount = 0;
        }
    }
    // The label may match another object of the same name, so the object in view must be this
    // stone as well.
    if (ready && vision && vision->ElementoEnVista.get() == this) {
        if (Llenar(circle.get(), Speed, crcleReady, crcleReady2)) secondPush = true;
        // ZeroPush lets the half mark be taken once. firstPush then stays set, so the stone keeps
        // closing in on point1, a tenth of the remaining way a step, while it is armed and in
        // view.
        if (circle && circle->fillAmount >= 0.5f && ZeroPush) firstPush = true;
        if (firstPush) {
            audPlay1();
            ZeroPush = false;
            Acercar(transform(), point1.get(), kMitad);
        }
    }
    // Outside the view test: once the circle has filled, the stone slides on to point2 even if the
    // player looks away, until waiie clears secondPush.
    if (secondPush) {
        audPlay2();
        firstPush = false;
        Acercar(transform(), point2.get(), kFinal);
        Completado();
    }
}

// Called on every step of the first slide; AudPl1 lets the sound and the trace through once.
void StonesPuzzle::audPlay1() {
    if (!AudPl1) return;
    AudPl1 = false;
    PZ_Capitulo::Sonar(&Sonidos::Push1, transform()->position(), 0.3f);
    Piscina("stone_half", *this);
}

void StonesPuzzle::audPlay2() {
    if (!AudPl2) return;
    AudPl2 = false;
    PZ_Capitulo::Sonar(&Sonidos::Push2, transform()->position(), 0.3f);
}

// Runs on every step of the last slide, so completed is raised repeatedly; plusCompl keeps the
// stone from being counted more than once. Setting secondPush makes a call from outside start the
// slide too.
void StonesPuzzle::Completado() {
    secondPush = true;
    completed.Invoke();
    StartRoutine(waiie());
    if (!plusCompl) return;
    plusCompl = false;
    if (basseinPokr) ++basseinPokr->StonesAmount;
    Piscina("stone_off", *this, {{"stones", basseinPokr ? basseinPokr->StonesAmount : -1}});
}

// Started again on each step of the slide. The first one to finish, two seconds in, ends it; the
// rest clear the same flags during the two seconds after.
eng::Routine StonesPuzzle::waiie() {
    co_await eng::WaitSeconds(kEspera);
    ready = false;
    secondPush = false;
}

// ---- the cover -----------------------------------------------------------------------------

void BasseinPokrivaloPuzzle::Awake() {
    IT_Interactivo::Awake();
    vision = world().FindObjectOfType<JG_Vision>();
}

void BasseinPokrivaloPuzzle::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    if (accion != Accion_Interaccion::Recoger || seSolto) return;
    if (!endedStones)
        UI_Canvas::Observar(Info);
    else
        ready = true;
}

void BasseinPokrivaloPuzzle::Update() {
    if (StonesAmount == kPiedras) endedStones = true;
}

void BasseinPokrivaloPuzzle::FixedUpdate() {
    // Any interactable in view lets the circle fill, as the level was built.
    if (vision && vision->ElementoEnVista) {
        crcleReady = true;
        if (ready) {
            if (Llenar(circle.get(), Speed, crcleReady, crcleReady2)) secondPush = true;
            if (circle && circle->fillAmount >= 0.5f && ZeroPush) firstPush = true;
            if (firstPush) {
                ZeroPush = false;
                if (animator) animator->SetInteger(ES_Roles::ParametroEstado, 0);
                HalfPush.Invoke();
                PZ_Capitulo::Sonar(&Sonidos::OilclothOpen1, transform()->position(), 0.3f);
                Piscina("cover_half", *this);
                // Cleared at once, unlike on a stone, so the half effects run for a single step;
                // ZeroPush keeps the half mark from setting it again.
                firstPush = false;
            }
        }
    } else {
        crcleReady = false;
        ready = false;
        if (circle) circle->fillAmount = 0;
    }
    if (secondPush) {
        firstPush = false;
        if (animator) animator->SetInteger(ES_Roles::ParametroEstado, 1);
        Completado();
    }
    // PlayerTp handles the timing; the carrying itself happens here, step by step, while lerpTp is
    // set.
    if (lerpTp && Player_ && point1) PasoDeslizamiento(Player_.get(), point1.get(), kArrastre);
}

// The sound, the trace and completed pass once through soundPlEn, whereas a stone raises completed
// on every step of its slide.
void BasseinPokrivaloPuzzle::Completado() {
    secondPush = true;
    if (soundPlEn) {
        PZ_Capitulo::Sonar(&Sonidos::OilclothOpen2, transform()->position(), 0.3f);
        Piscina("cover_off", *this);
        completed.Invoke();
        soundPlEn = false;
    }
    StartRoutine(waiie());
}

eng::Routine BasseinPokrivaloPuzzle::waiie() {
    co_await eng::WaitSeconds(StonesPuzzle::kEspera);
    ready = false;
    secondPush = false;
}

eng::Routine BasseinPokrivaloPuzzle::PlayerTp() {
    co_await eng::NextFrame();
    EmpezarDeslizamiento(*this, player.get(), lerpTp, Player_.get(), point1.get(), kLlevar);
    co_await eng::WaitSeconds(kLlevar);
    TerminarDeslizamiento(player.get(), lerpTp);
}

// ---- the bolts -----------------------------------------------------------------------------

void PUZZLE_ControlPanelNails::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    if (accion != Accion_Interaccion::Recoger || seSolto) return;
    IT_Cartera* c = IT_Cartera::cartera.get();
    // On a bolt already out, a press does nothing either way: Abrir returns early and the
    // observation is for closed bolts.
    if (c && c->Contiene<PZ_1_BotonDiamante>())
        Abrir();
    else if (!abierto)
        UI_Canvas::Observar(observacion);
}

// abierto makes this a one-time step, so a bolt adds one to the counter however often Abrir is
// called afterwards.
void PUZZLE_ControlPanelNails::Abrir() {
    if (abierto) return;
    IEn.Invoke();
    if (bltsManager) ++bltsManager->boltsAmount;
    if (!PoolBolt && animator) animator->Play(ES_Roles::EstadoAbierto);
    // IEn was raised at the start; IEnBef follows after delay seconds.
    StartRoutine(WaitBeforeShow());
    PZ_Capitulo::Sonar(&Sonidos::descrew, transform()->position(), 0.3f);
    abierto = true;
    VisibleParaMano(false);
    Piscina("bolt_out", *this, {{"bolts", bltsManager ? bltsManager->boltsAmount : -1}});
}

eng::Routine PUZZLE_ControlPanelNails::WaitBeforeShow() {
    co_await eng::WaitSeconds(delay);
    IEnBef.Invoke();
}

eng::Routine PUZZLE_ControlPanelNails::WaitAnim() {
    co_await eng::WaitSeconds(delay2);
    if (animator) animator->Play(ES_Roles::EstadoAbierto + std::string("2"));
}

void BoltsOpenCounters::FixedUpdate() {
    // Four bolts complete it: at 3 nothing happens, at 4 the event is raised and the count returns
    // to 0, so the next step does not come in here again.
    if (boltsAmount > 3) {
        completed = true;
        Piscina("bolts_done", *this);
        Completed.Invoke();
        boltsAmount = 0;
        if (NoluksSwimming) {
            Completed.Invoke();
            completed = false;
            NoluksSwimming = false;
        }
    }
    if (Action1) Acercar(luk.get(), point1.get(), kDeslizar);
    if (Action2) Acercar(luk.get(), point2.get(), kDeslizar);
    // Copied on each step, so a visibility set any other way lasts until the next one.
    VisibleParaMano(ParaMano);
}

void BoltsOpenCounters::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    if (accion != Accion_Interaccion::Recoger || seSolto) return;
    // A hatch hidden from the hand gives no answer, not even the observation.
    if (completed && VisibleParaMano()) {
        if (luksSwimming) StartRoutine(CoroutLukTp());
        if (NoluksSwimming) Completed.Invoke();
    } else if (VisibleParaMano()) {
        UI_Canvas::Observar(observacion);
    }
}

// Two legs: half a second towards point1, then a second towards point2. With 0.02 s steps the
// first leg has about 25 steps and leaves 0.9^25, or 7%, of the way, so the hatch turns off just
// short of point1.
eng::Routine BoltsOpenCounters::CoroutLukTp() {
    co_await eng::NextFrame();
    Piscina("hatch_slide", *this);
    Action1 = true;
    co_await eng::WaitSeconds(0.5f);
    Action1 = false;
    Action2 = true;
    co_await eng::WaitSeconds(1);
    Action2 = false;
}

// Colliders that are not the player's are ignored; the carrying itself is the cover's work.
void TeleportInSka::OnTriggerEnter(eng::Collider* otro) {
    if (!EsJugador(otro)) return;
    if (pokrivalka) pokrivalka->playerTeleport();
}

// ---- registration --------------------------------------------------------------------------

ENG_REGISTER(StonesPuzzle) {
    r.base<IT_Interactivo>();
    r.field("ZeroPush", &StonesPuzzle::ZeroPush);
    r.field("firstPush", &StonesPuzzle::firstPush);
    r.field("secondPush", &StonesPuzzle::secondPush);
    r.field("ready", &StonesPuzzle::ready);
    r.field("crcleReady", &StonesPuzzle::crcleReady);
    r.field("crcleReady2", &StonesPuzzle::crcleReady2);
    r.field("point1", &StonesPuzzle::point1);
    r.field("point2", &StonesPuzzle::point2);
    r.field("completed", &StonesPuzzle::completed);
    r.field("circle", &StonesPuzzle::circle);
    r.field("Speed", &StonesPuzzle::Speed);
    r.field("ctivateNombre", &StonesPuzzle::ctivateNombre);
    // Registered without the trailing underscore of the member; OnEnable passes the value on to
    // the hand.
    r.field("visibleParaMano", &StonesPuzzle::visibleParaMano_);
    r.field("enVista", &StonesPuzzle::enVista);
    r.field("AudPl1", &StonesPuzzle::AudPl1);
    r.field("AudPl2", &StonesPuzzle::AudPl2);
    r.field("basseinPokr", &StonesPuzzle::basseinPokr);
    r.field("plusCompl", &StonesPuzzle::plusCompl);
    r.method("envista", &StonesPuzzle::envista);
    r.method("audPlay1", &StonesPuzzle::audPlay1);
    r.method("audPlay2", &StonesPuzzle::audPlay2);
    r.method("Completado", &StonesPuzzle::Completado);
    r.method("waiie", &StonesPuzzle::waiie);
}

ENG_REGISTER(BasseinPokrivaloPuzzle) {
    r.base<IT_Interactivo>();
    r.field("ZeroPush", &BasseinPokrivaloPuzzle::ZeroPush);
    r.field("firstPush", &BasseinPokrivaloPuzzle::firstPush);
    r.field("secondPush", &BasseinPokrivaloPuzzle::secondPush);
    r.field("ready", &BasseinPokrivaloPuzzle::ready);
    r.field("crcleReady", &BasseinPokrivaloPuzzle::crcleReady);
    r.field("crcleReady2", &BasseinPokrivaloPuzzle::crcleReady2);
    r.field("completed", &BasseinPokrivaloPuzzle::completed);
    r.field("circle", &BasseinPokrivaloPuzzle::circle);
    r.field("Speed", &BasseinPokrivaloPuzzle::Speed);
    r.field("animator", &BasseinPokrivaloPuzzle::animator);
    r.field("endedStones", &BasseinPokrivaloPuzzle::endedStones);
    r.field("visibleParaMano", &BasseinPokrivaloPuzzle::visibleParaMano_);
    r.field("Info", &BasseinPokrivaloPuzzle::Info);
    r.field("ActivateNombre", &BasseinPokrivaloPuzzle::ActivateNombre);
    r.field("Player_", &BasseinPokrivaloPuzzle::Player_);
    r.field("Head", &BasseinPokrivaloPuzzle::Head);
    r.field("point1", &BasseinPokrivaloPuzzle::point1);
    r.field("player", &BasseinPokrivaloPuzzle::player);
    r.field("playerCon", &BasseinPokrivaloPuzzle::playerCon);
    r.field("lerpTp", &BasseinPokrivaloPuzzle::lerpTp);
    r.field("soundPlEn", &BasseinPokrivaloPuzzle::soundPlEn);
    r.field("StonesAmount", &BasseinPokrivaloPuzzle::StonesAmount);
    r.field("HalfPush", &BasseinPokrivaloPuzzle::HalfPush);
    r.method("Completado", &BasseinPokrivaloPuzzle::Completado);
    r.method("waiie", &BasseinPokrivaloPuzzle::waiie);
    r.method("playerTeleport", &BasseinPokrivaloPuzzle::playerTeleport);
    r.method("PlayerTp", &BasseinPokrivaloPuzzle::PlayerTp);
}

ENG_REGISTER(PUZZLE_ControlPanelNails) {
    r.base<IT_Interactivo>();
    r.field("animator", &PUZZLE_ControlPanelNails::animator);
    r.field("abierto", &PUZZLE_ControlPanelNails::abierto);
    r.field("observacion", &PUZZLE_ControlPanelNails::observacion);
    r.field("IEn", &PUZZLE_ControlPanelNails::IEn);
    r.field("IEnBef", &PUZZLE_ControlPanelNails::IEnBef);
    r.field("delay", &PUZZLE_ControlPanelNails::delay);
    r.field("delay2", &PUZZLE_ControlPanelNails::delay2);
    r.field("PoolBolt", &PUZZLE_ControlPanelNails::PoolBolt);
    r.field("bltsManager", &PUZZLE_ControlPanelNails::bltsManager);
    r.method("Abrir", &PUZZLE_ControlPanelNails::Abrir);
    r.method("WaitBeforeShow", &PUZZLE_ControlPanelNails::WaitBeforeShow);
    r.method("WaitAnim", &PUZZLE_ControlPanelNails::WaitAnim);
}

ENG_REGISTER(BoltsOpenCounters) {
    r.base<IT_Interactivo>();
    r.field("animator", &BoltsOpenCounters::animator);
    r.field("observacion", &BoltsOpenCounters::observacion);
    r.field("IEn", &BoltsOpenCounters::IEn);
    r.field("IEnBef", &BoltsOpenCounters::IEnBef);
    r.field("delay", &BoltsOpenCounters::delay);
    r.field("delay2", &BoltsOpenCounters::delay2);
    r.field("boltsAmount", &BoltsOpenCounters::boltsAmount);
    r.field("Completed", &BoltsOpenCounters::Completed);
    r.field("luksSwimming", &BoltsOpenCounters::luksSwimming);
    r.field("NoluksSwimming", &BoltsOpenCounters::NoluksSwimming);
    r.field("luk", &BoltsOpenCounters::luk);
    r.field("point1", &BoltsOpenCounters::point1);
    r.field("point2", &BoltsOpenCounters::point2);
    r.field("point3", &BoltsOpenCounters::point3);
    r.field("Action1", &BoltsOpenCounters::Action1);
    r.field("Action2", &BoltsOpenCounters::Action2);
    r.field("Action3", &BoltsOpenCounters::Action3);
    r.field("completed", &BoltsOpenCounters::completed);
    r.field("ParaMano", &BoltsOpenCounters::ParaMano);
    // Sets ParaMano to true whatever bool it is passed, so it cannot be used to hide the hatch.
    r.method("Paramano", &BoltsOpenCounters::Paramano);
    r.method("CoroutLukTp", &BoltsOpenCounters::CoroutLukTp);
}

ENG_REGISTER(TeleportInSka) {
    r.field("colliders", &TeleportInSka::colliders);
    r.field("ob", &TeleportInSka::ob);
    r.field("obT", &TeleportInSka::obT);
    r.field("pokrivalka", &TeleportInSka::pokrivalka);
}
