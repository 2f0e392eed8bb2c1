/*
 * Runs a trap from its drop to its removal. SpawnBearTrap waits, rolls a chance and has Colocar
 * copy a switched-off template; the copy's Start looks up the player, the enemies and, by tag, the
 * on-screen button and bar, so traps share those widgets. A touch by the player holds them until
 * key or button presses wear trapAmount down to zero, or until an attack or a death by fright ends
 * the hold; a touch by an item just shuts the trap. trapped, dontUsed and jugadorSujeto_ decide
 * which of these paths is still open.
 */
#include "game/puzzles/BearTrapVs5.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/ES_Controles.h"
#include "game/core/ES_Tags.h"
#include "game/core/ST_Audio.h"
#include "game/core/Sonidos.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_EnemigoHK.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/interaction/RuidoEnemigos.h"
#include "game/player/FP_Input.h"
#include "game/player/Fear.h"
#include "game/player/JG_Jugador.h"
#include "game/puzzles/VS5_LiftBehaviour.h"
#include "game/puzzles/trappedScreenDebuger.h"

namespace {
// The clip is looked up when it is played; with no Sonidos set, an empty Clip goes out instead.
Clip ClipDe(Clip Sonidos::*c) { return Sonidos::sonidos ? Sonidos::sonidos.get()->*c : Clip(); }
}  // namespace

void BearTrapVs5::Start() {
    StartRoutine(liveTime());
    auto& w = world();
    jugador = w.FindObjectOfType<JG_Jugador>();
    enemigo = w.FindObjectOfType<EN_Enemigo>();
    enemigoIlv = w.FindObjectOfType<EN_EnemigoIlv>();
    enemigoHK = w.FindObjectOfType<EN_EnemigoHK>();
    contr = w.FindObjectOfType<eng::CharacterController>();
    entrada_ = w.FindObjectOfType<FP_Input>(true);
    miedo_ = w.FindObjectOfType<Fear>(true);
    if (!animator) animator = GetComponent<eng::Animator>();
    if (!rigidbody) rigidbody = GetComponent<eng::Rigidbody>();
    trappedScreen = w.FindWithTag(kEtiquetaPantalla, true);
    UntrBut = w.FindWithTag(kEtiquetaBoton, true);
    if (UntrBut) {
        UntrappedButton = UntrBut->GetComponent<eng::Button>();
        barTrapped = UntrBut->GetComponent<eng::Image>();
        textFillAnim = UntrBut->GetComponent<eng::Animator>();
    }
    // Drawn once per trap, so its presses pull equally: a grip of 1 with a pull of 0.15 gives way
    // on the seventh press, at -0.05.
    randon = eng::Random::Range(kTironMin, kTironMax);
}

void BearTrapVs5::trazar(const char* cambio) const {
    glm::vec3 p = transform()->position();
    eng::Trace::Record("bear_trap", {{"change", cambio}, {"position", {p.x, p.y, p.z}}, {"grip", trapAmount}});
}

eng::Routine BearTrapVs5::liveTime() {
    co_await eng::WaitSeconds(kVida);
    // dontUsed matters after a release: soltar has cleared trapped, but the trap is already due to
    // be destroyed.
    if (!trapped && dontUsed) {
        trazar("expired");
        world().Destroy(object());
    }
}

bool BearTrapVs5::algunoAtaca() const {
    // An enemy the scene lacks attacks nobody.
    return (enemigo && enemigo->_atacando) || (enemigoIlv && enemigoIlv->_atacando) ||
           (enemigoHK && enemigoHK->_atacando);
}

// Clamped because the last press can take the grip below zero.
void BearTrapVs5::barra(float llenado) {
    if (barTrapped) barTrapped->fillAmount = std::clamp(llenado, 0.0f, 1.0f);
}

void BearTrapVs5::cerrarse() {
    if (rigidbody) rigidbody->isKinematic = true;
    if (animator) animator->Play(kCerrar);
    ST_Audio::EnPosicionGlobal(ClipDe(&Sonidos::BearTrapCatch), transform()->position(), kVolumen);
}

void BearTrapVs5::OnTriggerEnter(eng::Collider* otro) {
    if (!dontUsed || trapped || !otro) return;
    eng::SceneObject* o = otro->object();
    if (o->CompareTag(ES_Tags::Jugador)) {
        // A scene without the car zone has nobody riding.
        auto* car = world().FindObjectOfType<LiftCollider>();
        // Returns before any state changes, so the trap stays open and can catch the player later.
        if ((car && car->inLift) || algunoAtaca()) return;
        if (textFillAnim) textFillAnim->Play(kBarraMostrar);
        if (ES_Controles* c = ES_Controles::controles.get()) c->Click(Accion_Interaccion::Soltar, false);
        RuidoEnemigos(enemigo.get(), enemigoIlv.get(), transform()->position(), EN_Tipos::EventoEspecial::Nulo);
        if (jugador) jugador->BloquearMovimientoCap();
        cerrarse();
        if (barTrapped) barTrapped->setEnabled(true);
        if (UntrappedButton) {
            UntrappedButton->setEnabled(true);
            // Drops a listener left from an earlier call, so one press is not counted twice. The
            // lambda holds this trap's pointer, which is why soltar and OnDestroy remove it too.
            quitarEscucha();
            escucha_ = UntrappedButton->onClick.AddListener([this](const eng::Value&) { untrappedTry(); });
        }
        barra(trapAmount);
        // Shown whole: its keeper switched the image off at the last release.
        if (trappedScreen) {
            trappedScreen->SetActive(true);
            if (auto* d = trappedScreen->GetComponent<trappedScreenDebuger>(); d && d->Image)
                d->Image->setEnabled(true);
        }
        if (jugador) jugador->trappedJug = true;
        // jugadorSujeto_ is what lets Update release the trap; the item branch below leaves it
        // unset.
        trapped = jugadorSujeto_ = true;
        trazar("caught");
    } else if (o->CompareTag(ES_Tags::Interactivo)) {
        cerrarse();
        world().Destroy(object(), kRetiro);
        // Blocks further catches and the expiry while the trap waits to be destroyed.
        trapped = true;
        trazar("snapped");
    }
}

void BearTrapVs5::untrappedTry() {
    trapAmount -= randon;
    barra(trapAmount);
}

void BearTrapVs5::Update() {
    auto* controles = ES_Controles::controles.get();
    // Presses made before a catch count too.
    if (controles && entrada_ && !entrada_->UseMobileInput && TeclaPulsada(controles->teclaManejar)) untrappedTry();
    // A trap shut on an item holds nobody: releasing it would free a player another trap holds,
    // or hand the body back during a death scene.
    if (!trapped || !jugadorSujeto_) return;
    if (trapAmount <= 0) {
        soltar();
        return;
    }
    // A scene without a fear meter has nobody killed by fright.
    if (algunoAtaca() || (miedo_ && miedo_->killed)) {
        soltar();
        // The grip may still be above zero here, so the bar is emptied explicitly.
        barra(0);
    }
}

void BearTrapVs5::soltar() {
    if (textFillAnim) textFillAnim->Play(kBarraOcultar);
    if (barTrapped) barTrapped->setEnabled(false);
    if (UntrappedButton) UntrappedButton->setEnabled(false);
    // From here the trap can catch nothing more, though it stays in the world until the delayed
    // Destroy.
    dontUsed = false;
    if (contr) contr->setEnabled(true);
    if (jugador) jugador->DesbloquearMovimientoCap();
    quitarEscucha();
    ST_Audio::EnPosicionGlobal(ClipDe(&Sonidos::BearTrapuntrap), transform()->position(), kVolumen);
    if (animator) animator->Play(kAbrir);
    world().Destroy(object(), kRetiro);
    if (jugador) jugador->trappedJug = false;
    trapped = jugadorSujeto_ = false;
    trazar("freed");
}

void BearTrapVs5::quitarEscucha() {
    // -1 stands for no listener, so a repeated call does nothing: a catch, a release and OnDestroy
    // each come through here.
    if (escucha_ >= 0 && UntrappedButton) UntrappedButton->onClick.RemoveListener(escucha_);
    escucha_ = -1;
}

void BearTrapVs5::OnDestroy() { quitarEscucha(); }

eng::Routine SpawnBearTrap::spawnCapCoro() {
    float espera = eng::Random::Range(kEsperaMin, kEsperaMax);
    // Both draws are made before the wait. _percentSpawn is a share of 1, not of 100: at 0.3 a
    // roll of 0.25 drops a trap and a roll of 0.3 does not.
    float tirada = eng::Random::Range(0.0f, 1.0f);
    co_await eng::WaitSeconds(espera);
    if (tirada >= _percentSpawn || !spawnCapcan) co_return;
    // Read after the wait, so a point that moved meanwhile is used where it stands now.
    spawnCapcanV = spawnCapcan->position();
    BearTrapVs5::Colocar(world(), capcan.get(), spawnCapcanV, transform()->position());
}

// The sound comes from sonidoEn while the trap lands at en. Without a template the sound and the
// trace still go out, but nothing is placed.
void BearTrapVs5::Colocar(eng::World& w, eng::SceneObject* trampa, glm::vec3 en, glm::vec3 sonidoEn) {
    ST_Audio::EnPosicionGlobal(ClipDe(&Sonidos::BearTrap), sonidoEn, kVolumen);
    eng::Trace::Record("bear_trap", {{"change", "dropped"}, {"position", {en.x, en.y, en.z}}});
    // The template stays off in the scene; its copies work.
    if (trampa)
        if (eng::SceneObject* copia = w.Instantiate(trampa, en, glm::quat(1, 0, 0, 0))) copia->SetActive(true);
}

ENG_REGISTER(BearTrapVs5) {
    // Start overwrites this and draws randon anew, so values set for them do not last; animator
    // and rigidbody are looked up only when unset, so theirs are kept.
    r.field("trappedScreen", &BearTrapVs5::trappedScreen);
    r.field("UntrBut", &BearTrapVs5::UntrBut);
    r.field("UntrappedButton", &BearTrapVs5::UntrappedButton);
    r.field("trapped", &BearTrapVs5::trapped);
    r.field("barTrapped", &BearTrapVs5::barTrapped);
    r.field("trapAmount", &BearTrapVs5::trapAmount);
    r.field("randon", &BearTrapVs5::randon);
    r.field("animator", &BearTrapVs5::animator);
    r.field("rigidbody", &BearTrapVs5::rigidbody);
    r.field("contr", &BearTrapVs5::contr);
    r.field("dontUsed", &BearTrapVs5::dontUsed);
    r.field("enemigo", &BearTrapVs5::enemigo);
    r.field("enemigoIlv", &BearTrapVs5::enemigoIlv);
    r.field("enemigoHK", &BearTrapVs5::enemigoHK);
    r.field("textFillAnim", &BearTrapVs5::textFillAnim);
    r.field("jugador", &BearTrapVs5::jugador);
    r.method("untrappedTry", &BearTrapVs5::untrappedTry);
    r.method("liveTime", &BearTrapVs5::liveTime);
}

ENG_REGISTER(SpawnBearTrap) {
    r.field("_percentSpawn", &SpawnBearTrap::_percentSpawn);
    r.field("capcan", &SpawnBearTrap::capcan);
    r.field("spawnCapcan", &SpawnBearTrap::spawnCapcan);
    r.field("spawnCapcanV", &SpawnBearTrap::spawnCapcanV);
    r.method("spawnCapCan", &SpawnBearTrap::spawnCapCan);
    r.method("spawnCapCoro", &SpawnBearTrap::spawnCapCoro);
}
