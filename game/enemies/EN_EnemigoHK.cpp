#include "game/enemies/EN_EnemigoHK.h"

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

void EN_EnemigoHK::VozSinCaptura() {
    if (!voces) return;
    voces->accionHK = static_cast<int>(Accion::Atacar);
    voces->eventoEspecialHK = EventoEspecial::Nulo;
}

void EN_EnemigoHK::VozAlMover() {
    if (voces && voces->audioEnemigo) voces->audioEnemigo->setEnabled(false);
}

void EN_EnemigoHK::PedirReaparicion() {
    if (recorrido2) recorrido2->ObtenerPuntoHK();
}

void EN_EnemigoHK::AtacarKillOther() {
    if (Sleeping || _neutralizado) return;
    AtacarSinCaptura();
}

eng::Routine EN_EnemigoHK::GoingUppCalm() {
    if (voces && voces->audioEnemigo) voces->audioEnemigo->setEnabled(false);
    Sleeping = false;
    if (agente) agente->setEnabled(false);
    co_await eng::WaitSeconds(kEsperaDespertarCalmado);
}

void EN_EnemigoHK::InicializarEnemigo() {
    SyncronizeLevels();
    _ruta = eng::NavMeshPath{};
    Invoke("ComenzarAPatrullar", OnStartGame);
    if (voces && voces->audioEnemigo) voces->audioEnemigo->setEnabled(false);
}

void EN_EnemigoHK::AlCambiarEstado(Estado estado, EventoEspecial evento, bool sinVoz) {
    if (!voces) return;
    voces->eventoEspecialHK = evento;
    voces->accionHK = static_cast<int>(estado == Estado::Patrulla ? Accion::Patrullar
                                       : estado == Estado::Alerta ? Accion::Observar
                                                                  : Accion::Perseguir);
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

int EN_EnemigoHK::EnteroDeAccion(Accion accion) const {
    return accion == Accion::Fired ? 4 : EN_EnemigoBase::EnteroDeAccion(accion);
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
    r.method("AtacarKillOther", &EN_EnemigoHK::AtacarKillOther);
    r.method("UppWakeUpCalm", &EN_EnemigoHK::UppWakeUpCalm);
    r.method("GoingUppCalm", &EN_EnemigoHK::GoingUppCalm);
}
