/*
 * Places fire traps and lets each burn one enemy. SpawnFireTrap checks the number alive and the
 * recharge, copies the template and empties the recharge image, which FixedUpdate then refills. A
 * placed trap waits for a tagged enemy; its waitAudio routine plays the fire, lowers the spawner's
 * count and destroys the trap. That count, firetrapsamount, is the state the two classes share, so
 * a change to how traps appear or vanish must keep both ends in step.
 */
#include "game/puzzles/V5_Firetrap.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/ES_Controles.h"
#include "game/core/ES_Tags.h"
#include "game/core/ST_Audio.h"
#include "game/core/Sonidos.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_EnemigoHK.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/player/FP_Input.h"
#include "game/ui/UI_Canvas.h"

namespace {
// Gives an empty clip when there is no Sonidos instance, so callers need no check of their own.
Clip ClipDe(Clip Sonidos::*c) { return Sonidos::sonidos ? Sonidos::sonidos.get()->*c : Clip(); }
}  // namespace

// ---- a placed trap -----------------------------------------------------------------------------
void V5_Firetrap::Start() {
    // One enemy of each kind is looked up here, once. OnTriggerEnter chooses among these by tag,
    // so a kind that is absent now stays null and its tag will not set off this trap.
    auto& w = world();
    enemigo = w.FindObjectOfType<EN_Enemigo>();
    enemigoIlv = w.FindObjectOfType<EN_EnemigoIlv>();
    enemigoHK = w.FindObjectOfType<EN_EnemigoHK>();
}

void V5_Firetrap::OnTriggerEnter(eng::Collider* otro) {
    if (used || !otro) return;
    eng::SceneObject* o = otro->object();
    EN_EnemigoBase* quien = nullptr;
    if (o->CompareTag(ES_Tags::Enemigo))
        quien = enemigo.get();
    else if (o->CompareTag(ES_Tags::EnemigoIlv))
        quien = enemigoIlv.get();
    else if (o->CompareTag(ES_Tags::EnemigoHK))
        quien = enemigoHK.get();
    // Leaving before `used` is set means that an enemy already knocked out does not spend the
    // trap; the next one can still set it off.
    if (!quien || quien->_neutralizado) return;
    if (TrapAnimator) TrapAnimator->Play(kArder);
    quien->Fired();
    eng::AudioSource::PlayClipAtPoint(ClipDe(&Sonidos::BurnFireTrap), transform()->position(), 1.0f);
    eng::Trace::Record("fire_trap", {{"change", "burned"}, {"enemy", quien->object()->name()}});
    StartRoutine(waitAudio());
    // From here on each entry returns at the top, so the trap burns a single enemy while waitAudio
    // runs out.
    used = true;
}

eng::Routine V5_Firetrap::waitAudio() {
    co_await eng::WaitSeconds(kAntesDelFuego);
    eng::AudioSource::PlayClipAtPoint(ClipDe(&Sonidos::FireTrapActive), transform()->position(), 1.0f);
    co_await eng::WaitSeconds(kFuego);
    // The spawner of the moment (the scene's one, if it still has one).
    ftrspwnr = world().FindObjectOfType<V5_FiretrapSpawner>();
    // Frees a place under kMaximo. A trap that nobody walks into does not start this routine and
    // goes on counting.
    if (ftrspwnr) --ftrspwnr->firetrapsamount;
    eng::Trace::Record("fire_trap", {{"change", "gone"}});
    eng::Transform* padre = transform()->parent();
    // Takes the parent with everything beneath it when there is one, so a trap must not sit
    // directly under an object that has to stay.
    world().Destroy(padre ? padre->object() : object());
}

// ---- the spawner -------------------------------------------------------------------------------

void V5_FiretrapSpawner::Start() { entrada_ = world().FindObjectOfType<FP_Input>(true); }

float V5_FiretrapSpawner::llenado() const {
    // Without an image the recharge counts as full and never holds a placement back.
    return imageRechargeButSpawnFireTrap ? imageRechargeButSpawnFireTrap->fillAmount : 1.0f;
}

void V5_FiretrapSpawner::SpawnFireTrap() {
    // Tested before the recharge, so with three traps alive and a half-filled image the player
    // gets this message, not the other.
    if (firetrapsamount == kMaximo) {
        UI_Canvas::Observar(observacion);
        return;
    }
    if (llenado() < 1) {
        UI_Canvas::Observar(observacion1);
        return;
    }
    ++firetrapsamount;
    if (imageRechargeButSpawnFireTrap) imageRechargeButSpawnFireTrap->fillAmount = 0;
    ST_Audio::EnPosicionGlobal(ClipDe(&Sonidos::BearTrap), transform()->position(), kVolumen);
    // The template stays off in the scene; its copies work.
    if (fireTrap)
        if (eng::SceneObject* copia =
                world().Instantiate(fireTrap.get(), transform()->position(), transform()->rotation()))
            copia->SetActive(true);
    // The button stays off until FixedUpdate finds the image full; Recharge is what starts that
    // refill.
    if (buttonFireTRap) buttonFireTRap->interactable = false;
    Recharge = true;
    glm::vec3 p = transform()->position();
    eng::Trace::Record("fire_trap", {{"change", "placed"}, {"position", {p.x, p.y, p.z}}, {"alive", firetrapsamount}});
}

void V5_FiretrapSpawner::Update() {
    auto* controles = ES_Controles::controles.get();
    if (pickedUp && controles && entrada_ && !entrada_->UseMobileInput && TeclaPulsada(controles->teclaUsarObjeto))
        SpawnFireTrap();
}

void V5_FiretrapSpawner::FixedUpdate() {
    if (!Recharge || !imageRechargeButSpawnFireTrap) return;
    float& f = imageRechargeButSpawnFireTrap->fillAmount;
    // A Speed of 0.1 fills the image in about 10 s, and 0 never does. The clamp makes the last
    // step land on exactly 1, which the equality test below relies on.
    f = std::clamp(f + Speed * eng::Time::deltaTime(), 0.0f, 1.0f);
    if (f == 1.0f) {
        if (buttonFireTRap) buttonFireTRap->interactable = true;
        Recharge = false;
    }
}

ENG_REGISTER(V5_Firetrap) {
    r.field("TrapAnimator", &V5_Firetrap::TrapAnimator);
    r.field("enemigo", &V5_Firetrap::enemigo);
    r.field("enemigoIlv", &V5_Firetrap::enemigoIlv);
    r.field("enemigoHK", &V5_Firetrap::enemigoHK);
    r.field("ftrspwnr", &V5_Firetrap::ftrspwnr);
    r.field("used", &V5_Firetrap::used);
    r.method("waitAudio", &V5_Firetrap::waitAudio);
}

ENG_REGISTER(V5_FiretrapSpawner) {
    r.field("fireTrap", &V5_FiretrapSpawner::fireTrap);
    r.field("Recharge", &V5_FiretrapSpawner::Recharge);
    r.field("imageRechargeButSpawnFireTrap", &V5_FiretrapSpawner::imageRechargeButSpawnFireTrap);
    r.field("Speed", &V5_FiretrapSpawner::Speed);
    r.field("buttonFireTRap", &V5_FiretrapSpawner::buttonFireTRap);
    r.field("firetrapsamount", &V5_FiretrapSpawner::firetrapsamount);
    r.field("observacion", &V5_FiretrapSpawner::observacion);
    r.field("observacion1", &V5_FiretrapSpawner::observacion1);
    r.field("pickedUp", &V5_FiretrapSpawner::pickedUp);
    r.method("pickUp", &V5_FiretrapSpawner::pickUp);
    r.method("SpawnFireTrap", &V5_FiretrapSpawner::SpawnFireTrap);
}
