/*
 * Makes a knocked-out body limp, then rigid again, and asks for the enemy's respawn.
 * Activar_Ragdoll runs the shared steps and schedules Desactivar_Ragdoll, which starts the
 * Desactivar routine; the copies supply their enemy, sight and extra steps through the virtual
 * hooks. ragdollActivo guards the limp phase and corrutinaDesactivar the recovery. The respawn is
 * only requested here, by a flag on an EN_Recorrido, which later moves and shows the enemy.
 */
#include "game/enemies/EN_Ragdoll.h"

#include <charconv>

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_EnemigoHK.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/enemies/EN_Recorrido.h"
#include "game/enemies/EN_Vision.h"
#include "game/player/JG_Jugador.h"

// Loose bones are driven by physics and gravity; kinematic ones follow the animator. Continuous
// detection keeps a fast-falling bone from passing through thin geometry, and is dropped again
// once the bones are rigid. Empty slots are skipped.
void EN_RagdollBase::huesosSueltos(bool sueltos) {
    for (auto& h : huesos) {
        if (!h) continue;
        h->collisionDetectionMode =
            sueltos ? eng::CollisionDetectionMode::Continuous : eng::CollisionDetectionMode::Discrete;
        h->isKinematic = !sueltos;
        h->useGravity = sueltos;
    }
}

void EN_RagdollBase::Activar_Ragdoll() {
    // A further shot on a limp body changes nothing: neither the notice nor the recovery timer
    // starts again.
    if (ragdollActivo) return;
    EN_EnemigoBase* e = Enemigo();
    // A plain Ragdollchik fails this cast: it goes limp with no notice and no timer, and stays so
    // until Desactivar_Ragdoll is called on it.
    auto* deEnemigo = dynamic_cast<EN_RagdollDeEnemigo*>(this);
    if (deEnemigo) {
        float segundos = e ? e->tiempo_Neutralizacion() : 0;
        MostrarAviso(segundos);
        if (e) e->DesactivarAgente();
        // Must be off before the bones are freed, or it would keep writing its poses over the
        // physics.
        if (animator) animator->setEnabled(false);
    }
    huesosSueltos(true);
    ragdollActivo = true;
    if (deEnemigo) {
        Invoke("Desactivar_Ragdoll", e ? e->tiempo_Neutralizacion() : 0);
        // The limp enemy must not see the player. EN_Ragdoll has no step of its own that clears
        // this; EN_Recorrido does it when the enemy is shown again.
        if (EN_VisionBase* v = VistaDelEnemigo()) v->_ignorarJugador = true;
        eng::Trace::Record("knockout", {{"enemy", e ? e->object()->name() : object()->name()}, {"cause", "shot"}});
    }
    AlSoltarse();
}

void EN_RagdollBase::Desactivar_Ragdoll() {
    // timedDisRagdoll and Activar_Ragdoll can both schedule this call; one arriving while the
    // routine still waits is dropped, so it makes no second respawn request.
    if (corrutinaDesactivar.running()) return;
    corrutinaDesactivar = StartRoutine(Desactivar());
}

// The model is hidden first, so the snap from limp to rest pose is not seen. The agent stays off
// until EN_Recorrido::Colocar has moved the enemy and enables it.
eng::Routine EN_RagdollBase::Desactivar() {
    if (morraParent) morraParent->SetActive(false);
    if (EN_EnemigoBase* e = Enemigo(); e && e->agente) e->agente->setEnabled(false);
    PedirReaparicion();
    if (animator) animator->setEnabled(true);
    huesosSueltos(false);
    // Follows huesosSueltos(false), since physics would move bones that were still loose. Rotation
    // is copied in local space, position in world space.
    if (pelvis && rerotation) {
        pelvis->setLocalRotation(rerotation->localRotation());
        pelvis->setPosition(rerotation->position());
    }
    if (spine && rerotation2) {
        spine->setLocalRotation(rerotation2->localRotation());
        spine->setPosition(rerotation2->position());
    }
    // Cleared before the wait, so Activar_Ragdoll is accepted again during the last second of the
    // recovery.
    ragdollActivo = false;
    co_await eng::WaitSeconds(kEsperaRecuperacion);
    TrasLaEspera();
    corrutinaDesactivar = {};
}

// ---- the copies of an enemy ------------------------------------------------------------------
void EN_RagdollDeEnemigo::MostrarAviso(float segundos) { StartRoutine(goneCoro(segundos)); }

eng::Routine EN_RagdollDeEnemigo::goneCoro(float segundos) {
    if (!IlvoGone) co_return;
    // The number in its shortest form: 90, 6.25.
    char numero[32];
    // to_chars adds no terminating null, so the string ends at the returned pointer: 12.5 in
    // EN_Ragdoll gives "The woman is gone for 12.5 seconds".
    auto fin = std::to_chars(numero, numero + sizeof numero, segundos).ptr;
    IlvoGone->text = std::string(TextoInicial()) + std::string(numero, fin) + kTextoFinal;
    IlvoGone->setEnabled(true);
    co_await eng::WaitSeconds(kSegundosAviso);
    // Tested again because the text may have been destroyed during the wait.
    if (IlvoGone) IlvoGone->setEnabled(false);
}

EN_EnemigoBase* EN_Ragdoll::Enemigo() const { return enemigo.get(); }
EN_VisionBase* EN_Ragdoll::VistaDelEnemigo() const { return vision.get(); }
void EN_Ragdoll::PedirReaparicion() {
    if (enemigo && enemigo->recorrido) enemigo->recorrido->ObtenerPunto3();
}
void EN_Ragdoll::timedDisRagdoll() {
    if (enemigo) Invoke("Desactivar_Ragdoll", enemigo->tiempo_Neutralizacion());
}

EN_EnemigoBase* ILV_Ragdoll::Enemigo() const { return enemigo.get(); }
EN_VisionBase* ILV_Ragdoll::VistaDelEnemigo() const { return vision.get(); }
void ILV_Ragdoll::PedirReaparicion() {
    if (enemigo && enemigo->recorrido) enemigo->recorrido->ObtenerPuntoIlv();
}
void ILV_Ragdoll::TrasLaEspera() {
    if (vision) vision->_ignorarJugador = false;
}

// The lookups replace references assigned in the scene; a type that is not found leaves its
// reference null, which the hooks below check.
void Haldrek_Ragdoll::Start() {
    jugador = world().FindObjectOfType<JG_Jugador>();
    enemigo = world().FindObjectOfType<EN_EnemigoHK>();
    vision = world().FindObjectOfType<EN_VisionHK>();
}
EN_EnemigoBase* Haldrek_Ragdoll::Enemigo() const { return enemigo.get(); }
EN_VisionBase* Haldrek_Ragdoll::VistaDelEnemigo() const { return vision.get(); }
void Haldrek_Ragdoll::AlSoltarse() {
    onDieHaldrek.Invoke();
    if (enemigo && enemigo->Sleeping) enemigo->UppWakeUpCalm();
}
// Uses recorrido2, not the recorrido of the other two enemies.
void Haldrek_Ragdoll::PedirReaparicion() {
    if (enemigo && enemigo->recorrido2) enemigo->recorrido2->ObtenerPuntoHK();
}
void Haldrek_Ragdoll::TrasLaEspera() {
    if (vision) vision->_ignorarJugador = false;
    if (enemigo) enemigo->SleepActive = true;
}

ENG_REGISTER(EN_RagdollBase) {
    r.field("animator", &EN_RagdollBase::animator);
    r.field("pelvis", &EN_RagdollBase::pelvis);
    r.field("spine", &EN_RagdollBase::spine);
    r.field("rerotation", &EN_RagdollBase::rerotation);
    r.field("rerotation2", &EN_RagdollBase::rerotation2);
    r.field("morraParent", &EN_RagdollBase::morraParent);
    r.field("huesos", &EN_RagdollBase::huesos);
    r.field("ragdollActivo", &EN_RagdollBase::ragdollActivo);
    r.field("rota", &EN_RagdollBase::rota);
    // Invoke finds Desactivar_Ragdoll by this string, so a rename must change both places.
    r.method("Activar_Ragdoll", &EN_RagdollBase::Activar_Ragdoll);
    r.method("Desactivar_Ragdoll", &EN_RagdollBase::Desactivar_Ragdoll);
    r.method("Desactivar", &EN_RagdollBase::Desactivar);
}
ENG_REGISTER(EN_RagdollDeEnemigo) {
    r.base<EN_RagdollBase>();
    r.field("jugador", &EN_RagdollDeEnemigo::jugador);
    r.field("IlvoGone", &EN_RagdollDeEnemigo::IlvoGone);
}
ENG_REGISTER(EN_Ragdoll) {
    r.base<EN_RagdollDeEnemigo>();
    r.field("enemigo", &EN_Ragdoll::enemigo);
    r.field("vision", &EN_Ragdoll::vision);
    r.method("timedDisRagdoll", &EN_Ragdoll::timedDisRagdoll);
}
ENG_REGISTER(ILV_Ragdoll) {
    r.base<EN_RagdollDeEnemigo>();
    r.field("enemigo", &ILV_Ragdoll::enemigo);
    r.field("vision", &ILV_Ragdoll::vision);
}
ENG_REGISTER(Haldrek_Ragdoll) {
    r.base<EN_RagdollDeEnemigo>();
    r.field("enemigo", &Haldrek_Ragdoll::enemigo);
    r.field("vision", &Haldrek_Ragdoll::vision);
    r.field("onDieHaldrek", &Haldrek_Ragdoll::onDieHaldrek);
    r.field("onBornHaldrek", &Haldrek_Ragdoll::onBornHaldrek);
}
ENG_REGISTER(Ragdollchik) { r.base<EN_RagdollBase>(); }
