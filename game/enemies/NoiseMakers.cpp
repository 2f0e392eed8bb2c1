/*
 * Turns trigger entries and scene calls into noises, events and a vase put back in place. The
 * trigger handlers first filter the collider by tag, then trace what happened and act. Whatever
 * takes time runs as a routine on the component itself: the guard's rest and the doll's delayed
 * alert. Noises are recorded before they are passed to the enemies, so the record exists even when
 * no enemy is set.
 */
#include "game/enemies/NoiseMakers.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/ES_Tags.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/enemies/vasNoiser.h"
#include "game/interaction/RuidoEnemigos.h"

void CameraDetector::OnTriggerEnter(eng::Collider* otro) {
    // While the guard rests, entries are ignored altogether: no put-back, no event and no new
    // rest.
    if (!detecting || !ConEtiqueta(otro, ES_Tags::Jugador)) return;
    eng::Trace::Record("vase_guard", {{"object", object()->path()}, {"change", "put_back"}});
    // The guard runs the put-back: it stops with the guard, not with the vase.
    if (vas) StartRoutine(vas->waitBackFast());
    onCameradetect.Invoke();
    StartRoutine(waiir());
}

// Lowers the flag for kDescanso seconds, which limits how often the vase can be put back.
eng::Routine CameraDetector::waiir() {
    detecting = false;
    co_await eng::WaitSeconds(kDescanso);
    detecting = true;
    eng::Trace::Record("vase_guard", {{"object", object()->path()}, {"change", "armed"}});
}

void MC_Muñeco::OnTriggerEnter(eng::Collider* otro) {
    eng::SceneObject* jugador = ConEtiqueta(otro, ES_Tags::Jugador);
    if (!jugador) return;
    const int tirada = eng::Random::Range(0, 100);
    const bool reacciona = tirada <= kUmbral;
    eng::Trace::Record("doll", {{"object", object()->path()}, {"draw", tirada}, {"reacts", reacciona}});
    if (!reacciona) return;
    // A second reaction within the 0.75 s wait replaces the pending alert, so the enemy hears one
    // noise, at the newer place.
    StopRoutine(alertaCorrutina);
    // The position is read now, so the enemy is sent to where the player set off the doll, not to
    // where they are when the wait ends.
    alertaCorrutina = StartRoutine(AlertarEnemigo(jugador->transform()->position()));
    if (animator) animator->Play(estadoReaccion);
    if (audioSource && sonido) {
        audioSource->clip = sonido;
        audioSource->Play();
    }
}

// The position is taken by value: the routine keeps its own copy across the wait, where a
// reference to the caller's temporary would dangle.
eng::Routine MC_Muñeco::AlertarEnemigo(glm::vec3 posicion) {
    co_await eng::WaitSeconds(kEsperaAlerta);
    RegistrarRuido(*this, posicion, Nombre(EN_Tipos::EventoEspecial::EscucharMuñeco));
    if (enemigo) enemigo->Ruido(posicion, EN_Tipos::EventoEspecial::EscucharMuñeco);
}

void EnemyInvoker::Start() {
    // References given by the scene are kept; only empty ones are searched for by type.
    if (!enemy) enemy = world().FindObjectOfType<EN_Enemigo>();
    if (!enemyIlv) enemyIlv = world().FindObjectOfType<EN_EnemigoIlv>();
}

void EnemyInvoker::InvokeIlvVs(eng::SceneObject* transformA) {
    if (!transformA) {
        eng::Log::Warn(object()->path(), ": EnemyInvoker.InvokeIlvVs without a place, ignored");
        return;
    }
    const glm::vec3 aqui = transformA->transform()->position();
    RegistrarRuido(*this, aqui, Nombre(EN_Tipos::EventoEspecial::Nulo));
    // Nulo marks a plain noise, with no special event behind it.
    RuidoEnemigos(enemy.get(), enemyIlv.get(), aqui, EN_Tipos::EventoEspecial::Nulo);
}

// There is no rest or one-time flag here: the event is raised at every entry of a tagged enemy.
void TrigEvenFORENEMY::OnTriggerEnter(eng::Collider* otro) {
    eng::SceneObject* enemigo = ConEtiqueta(otro, ES_Tags::Enemigo);
    if (!enemigo) return;
    eng::Trace::Record("enemy_zone", {{"object", object()->path()}, {"enemy", enemigo->name()}});
    eventColli.Invoke();
}

ENG_REGISTER(CameraDetector) {
    r.field("onCameradetect", &CameraDetector::onCameradetect);
    r.field("detecting", &CameraDetector::detecting);
    r.field("vas", &CameraDetector::vas);
    r.method("waiir", &CameraDetector::waiir);
}

// alertaCorrutina is left out because it is a handle to a running routine, not scene data.
ENG_REGISTER(MC_Muñeco) {
    r.field("enemigo", &MC_Muñeco::enemigo);
    r.field("animator", &MC_Muñeco::animator);
    r.field("audioSource", &MC_Muñeco::audioSource);
    r.field("sonido", &MC_Muñeco::sonido);
    r.field("estadoReaccion", &MC_Muñeco::estadoReaccion);
}

ENG_REGISTER(EnemyInvoker) {
    r.field("enemy", &EnemyInvoker::enemy);
    r.field("enemyIlv", &EnemyInvoker::enemyIlv);
    r.method("InvokeIlvVs", &EnemyInvoker::InvokeIlvVs);
}

ENG_REGISTER(TrigEvenFORENEMY) { r.field("eventColli", &TrigEvenFORENEMY::eventColli); }
