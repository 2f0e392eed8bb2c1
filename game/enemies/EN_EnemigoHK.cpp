/*
 * Gives the shared enemy core its sleep cycle, its voice lines and its own respawn request.
 * DespuesDeComprobar starts GoingSleep when the enemy stands on sleepPoint with SleepActive set;
 * GoingUpp reverses that and arms the test again after a delay. The two flags are separate:
 * SleepActive means ready to fall asleep, Sleeping means asleep now, and the core learns of the
 * latter through Dormido. Voice overrides store an event and an action in voces, then play a line
 * or stay quiet.
 */
#include "game/enemies/EN_EnemigoHK.h"

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/enemies/EN_Ragdoll.h"
#include "game/enemies/EN_Recorrido.h"
#include "game/enemies/EN_Vision.h"
#include "game/enemies/EN_Voces.h"
#include "game/player/JG_Jugador.h"

EN_VisionBase* EN_EnemigoHK::Vista() const { return vision.get(); }
EN_RagdollBase* EN_EnemigoHK::Cuerpo() const { return ragdoll.get(); }

void EN_EnemigoHK::AvisarAlJugador() {
    if (jugador) jugador->Es_AtacadoHK();
}

void EN_EnemigoHK::VozAlCapturar() {
    // The attack line plays; the source stays on until the move to the spawn point.
    if (!voces) return;
    voces->eventoEspecialHK = EventoEspecial::Nulo;
    voces->accionHK = static_cast<int>(Accion::Atacar);
    voces->ReproducirVozHK(true, 100);
}

// Leaves voces with the same action and event as VozAlCapturar, but starts no line.
void EN_EnemigoHK::VozSinCaptura() {
    if (!voces) return;
    voces->accionHK = static_cast<int>(Accion::Atacar);
    voces->eventoEspecialHK = EventoEspecial::Nulo;
}

void EN_EnemigoHK::VozAlMover() { fuenteDeVoz(false); }

eng::AudioSource* EN_EnemigoHK::FuenteDeVoz() const { return voces ? voces->FuenteHK() : nullptr; }

void EN_EnemigoHK::PedirReaparicion() {
    if (recorrido2) recorrido2->ObtenerPuntoHK();
}

void EN_EnemigoHK::AtacarKillOther() {
    // A sleeping or neutralised enemy ignores the call, so the after-catch sequence cannot start
    // over its sleep or its knock-out.
    if (Sleeping || _neutralizado) return;
    AtacarSinCaptura();
}

void EN_EnemigoHK::trazarSueno(const char* cambio) const {
    eng::Trace::Record(
        "sleep", {{"enemy", object()->name()}, {"change", cambio}, {"sleeping", Sleeping}, {"armed", SleepActive}});
}

void EN_EnemigoHK::DespuesDeComprobar() {
    EN_VisionBase* v = Vista();
    // While the player is in view the animation speed follows the chase speed, so a faster chase
    // plays faster steps.
    if (v && v->JugadorEnVista() && animator) animator->speed = velocidad_Persecucion() * kFactorAnimacion;
    if (SleepActive && sleepPoint) {
        glm::vec3 d = posicion() - sleepPoint->position();
        // The squared distance avoids a square root: 1e-10 square metres means closer than 0.00001
        // m. Passing near the point is not enough; the enemy has to be placed or stopped on it.
        if (glm::dot(d, d) < kSobreElPunto) {
            slgoi();
            // Disarmed at once, because this test runs again during the second GoingSleep waits
            // and would otherwise start another routine.
            SleepActive = false;
        }
    }
    // Asks for the sleep animation again on each pass, so another animation started meanwhile does
    // not stay on the sleeper.
    if (Sleeping) ReproducirAnimacion(Accion::Sleep);
}

eng::Routine EN_EnemigoHK::GoingSleep() {
    // Sight is cut before the wait, while Sleeping is still false, so the enemy stops noticing the
    // player from the moment it starts to fall asleep.
    if (auto* v = Vista()) v->_ignorarJugador = true;
    SleepActive = false;
    trazarSueno("falling_asleep");
    co_await eng::WaitSeconds(kEsperaDormirse);
    fuenteDeVoz(false);
    Sleeping = true;
    PausarMovimiento();
    ReproducirAnimacion(Accion::Sleep);
    // The agent is switched off before the jump to bedPoint, so that navigation does not steer the
    // body while it lies there. Without a bedPoint it sleeps where it stands.
    if (agente) agente->setEnabled(false);
    if (bedPoint) {
        transform()->setPosition(bedPoint->position());
        transform()->setRotation(bedPoint->rotation());
    }
    trazarSueno("asleep");
}

eng::Routine EN_EnemigoHK::GoingUpp() {
    fuenteDeVoz(false);
    Sleeping = false;
    // The agent is off while the transform jumps to sleepPoint and comes back on before movement
    // resumes, so it starts from the new place.
    if (agente) agente->setEnabled(false);
    if (sleepPoint) {
        transform()->setPosition(sleepPoint->position());
        transform()->setRotation(sleepPoint->rotation());
    }
    if (agente) agente->setEnabled(true);
    ReanudarMovimiento();
    if (auto* v = Vista()) v->_ignorarJugador = false;
    Invoke(kReanudar, kReanudarAlDespertar);
    fuenteDeVoz(true);
    trazarSueno("woken");
    // The enemy wakes standing on sleepPoint, so arming at once would send it straight back to
    // sleep. The patrol resumes at 0.1 s and the test is armed at 2 s, which leaves about 1.9 s to
    // walk off the point.
    co_await eng::WaitSeconds(kRearmarSueno);
    SleepActive = true;
    trazarSueno("armed");
}

// Unlike GoingUpp, this neither moves the enemy nor schedules a resumption, and it leaves the
// agent disabled.
eng::Routine EN_EnemigoHK::GoingUppCalm() {
    fuenteDeVoz(false);
    Sleeping = false;
    if (agente) agente->setEnabled(false);
    trazarSueno("woken_calm");
    co_await eng::WaitSeconds(kEsperaDespertarCalmado);
}

// Skips the falling-asleep wait of GoingSleep and the move to bedPoint: the enemy sleeps on the
// spot, and SleepActive keeps its value.
void EN_EnemigoHK::StartSleeping() {
    DesactivarAgente();
    if (agente) {
        agente->setEnabled(false);
        agente->isStopped = true;
    }
    fuenteDeVoz(false);
    ReproducirAnimacion(Accion::Sleep);
    Sleeping = true;
    trazarSueno("asleep");
}

void EN_EnemigoHK::EndSleeping() {
    SleepActive = true;
    Sleeping = false;
    ActivarAgente();
    if (agente) agente->setEnabled(true);
    // As written: the source stays off here (the vase's wake-up switches it on).
    fuenteDeVoz(false);
    // An attack in progress keeps the agent stopped; clearing the flag here would let the enemy
    // walk off in the middle of it.
    if (agente && !_atacando) agente->isStopped = false;
    Invoke(kReanudar, kReanudarFinDelSueno);
    trazarSueno("woken");
}

void EN_EnemigoHK::InicializarEnemigo() {
    SyncronizeLevels();
    _ruta = eng::NavMeshPath{};
    // The patrol start is delayed by OnStartGame seconds, after the level values and an empty path
    // have been set.
    Invoke("ComenzarAPatrullar", OnStartGame);
    fuenteDeVoz(false);
}

void EN_EnemigoHK::AlCambiarEstado(Estado estado, EventoEspecial evento, bool sinVoz) {
    if (!voces) return;
    voces->eventoEspecialHK = evento;
    voces->accionHK = static_cast<int>(estado == Estado::Patrulla ? Accion::Patrullar
                                       : estado == Estado::Alerta ? Accion::Observar
                                                                  : Accion::Perseguir);
    // Event and action are already stored at this point, so a silent change still leaves voces
    // matching the new state.
    if (sinVoz) return;
    switch (estado) {
        case Estado::Persecucion:
            voces->ReproducirVozHK(true, kVozPersecucion);
            break;
        case Estado::Alerta:
            voces->ReproducirVozHK(false, kVozAlerta);
            break;
        case Estado::Patrulla:
            voces->ReproducirVozHK(false, kVozPatrulla);
            break;
    }
}

void EN_EnemigoHK::AlOirEnPersecucion(EventoEspecial evento) {
    if (!voces) return;
    voces->eventoEspecialHK = evento;
    voces->ReproducirVozHK(false, 100);
}

// Sleep and Fired have their own animator integers here, 3 and 4; other actions keep the base
// numbering.
int EN_EnemigoHK::EnteroDeAccion(Accion accion) const {
    if (accion == Accion::Sleep) return kAccionSleep;
    return accion == Accion::Fired ? 4 : EN_EnemigoBase::EnteroDeAccion(accion);
}

void EN_EnemigoHK::ReproducirAnimacionDeEscena(int accion) {
    // Scene numbers differ from animator integers: a scene's 4 becomes Sleep, which EnteroDeAccion
    // maps to 3, and 5 becomes Fired, mapped to 4. Other numbers are cast unchecked, so they must
    // match the order of Accion.
    ReproducirAnimacion(accion == 4 ? Accion::Sleep : accion == 5 ? Accion::Fired : static_cast<Accion>(accion));
}

ENG_REGISTER(EN_EnemigoHK) {
    r.base<EN_EnemigoBase>();
    r.field("ragdoll", &EN_EnemigoHK::ragdoll);
    r.field("vision", &EN_EnemigoHK::vision);
    r.field("EventNormal", &EN_EnemigoHK::EventNormal);
    r.field("recorrido2", &EN_EnemigoHK::recorrido2);
    r.field("OnStartGame", &EN_EnemigoHK::OnStartGame);
    r.field("sleepPoint", &EN_EnemigoHK::sleepPoint);
    r.field("bedPoint", &EN_EnemigoHK::bedPoint);
    r.field("SleepActive", &EN_EnemigoHK::SleepActive);
    r.field("Sleeping", &EN_EnemigoHK::Sleeping);
    r.field("_percentSpawn", &EN_EnemigoHK::_percentSpawn);
    r.method("AtacarKillOther", &EN_EnemigoHK::AtacarKillOther);
    r.method("ReproducirAnimacion", &EN_EnemigoHK::ReproducirAnimacionDeEscena);
    r.method("UppWakeUp", &EN_EnemigoHK::UppWakeUp);
    r.method("UppWakeUpCalm", &EN_EnemigoHK::UppWakeUpCalm);
    r.method("slgoi", &EN_EnemigoHK::slgoi);
    r.method("StartSleeping", &EN_EnemigoHK::StartSleeping);
    r.method("EndSleeping", &EN_EnemigoHK::EndSleeping);
    r.method("GoingSleep", &EN_EnemigoHK::GoingSleep);
    r.method("GoingUpp", &EN_EnemigoHK::GoingUpp);
    r.method("GoingUppCalm", &EN_EnemigoHK::GoingUppCalm);
}
