/*
 * Adds this enemy's own behaviour to the shared controller: voice lines on state changes, a trap
 * chance per level and a delayed trap drop. SyncronizeLevels sets spawnKapkanVar; entering the
 * alert state copies it to _percentSpawn and starts spawnCapCoro, which rolls, waits and then
 * places the trap.
 */
#include "game/enemies/EN_Enemigo.h"

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/enemies/EN_Ragdoll.h"
#include "game/enemies/EN_Vision.h"
#include "game/enemies/EN_Voces.h"
#include "game/puzzles/BearTrapVs5.h"

EN_VisionBase* EN_Enemigo::Vista() const { return vision.get(); }
EN_RagdollBase* EN_Enemigo::Cuerpo() const { return ragdoll.get(); }

void EN_Enemigo::VozSinCaptura() {
    if (!voces) return;
    // Sets only what the voice component reads; no line is requested here.
    voces->eventoEspecial = EventoEspecial::Nulo;
    voces->accion = Accion::Atacar;
}

void EN_Enemigo::SyncronizeLevels() {
    if (auto n = NivelGuardado()) levelGame = *n;
    // An unknown level stops here, which also keeps the index into the six-entry table below
    // between 0 and 5.
    if (!AplicarTablaDeNivel(levelGame, true)) return;
    static constexpr float kTrampa[] = {0, 0.4f, 0.55f, 0.7f, 0.9f, 0};
    // Level 3 gives a chance of 0.7, while level 5 gives 0, so no traps are dropped there.
    if (levelGame >= 1) spawnKapkanVar = kTrampa[levelGame];  // practice keeps its scene value
}

void EN_Enemigo::AlCambiarEstado(Estado estado, EventoEspecial evento, bool sinVoz) {
    if (voces) voces->eventoEspecial = evento;
    switch (estado) {
        case Estado::Persecucion:
            break;
        case Estado::Alerta:
            if (voces) voces->accion = Accion::Observar;
            _percentSpawn = spawnKapkanVar;
            spawnCapCan();
            if (!sinVoz && voces) voces->ReproducirVoz(false, kVozAlerta);
            break;
        case Estado::Patrulla:
            if (voces) voces->accion = Accion::Patrullar;
            if (!sinVoz && voces) voces->ReproducirVoz(false, kVozPatrulla);
            break;
    }
}

void EN_Enemigo::AlOirEnPersecucion(EventoEspecial evento) {
    // Recorded also while catching or knocked out.
    if (voces) voces->eventoEspecial = evento;
}

void EN_Enemigo::spawnCapCan() { StartRoutine(spawnCapCoro()); }

eng::Routine EN_Enemigo::spawnCapCoro() {
    // The knock-out is tested before the wait only: a roll whose wait ends during one still drops.
    if (_neutralizado) co_return;
    float espera = eng::Random::Range(kTrampaEsperaMin, kTrampaEsperaMax);
    // The roll is drawn before the wait but compared after it. With a chance of 0.4, a roll of
    // 0.39 drops the trap and 0.4 does not; a chance of 0 never drops one.
    float tirada = eng::Random::Range(0.0f, 1.0f);
    co_await eng::WaitSeconds(espera);
    if (tirada >= _percentSpawn || !spawnCapcan) co_return;
    // The point is read after the wait, so the trap lands where the marker is by then.
    spawnCapcanV = spawnCapcan->position();
    BearTrapVs5::Colocar(world(), capcan.get(), spawnCapcanV, posicion());
}

ENG_REGISTER(EN_Enemigo) {
    r.base<EN_EnemigoBase>();
    r.field("vision", &EN_Enemigo::vision);
    r.field("ragdoll", &EN_Enemigo::ragdoll);
    r.field("EventNormal", &EN_Enemigo::EventNormal);
    r.field("_percentSpawn", &EN_Enemigo::_percentSpawn);
    r.field("capcan", &EN_Enemigo::capcan);
    r.field("spawnCapcan", &EN_Enemigo::spawnCapcan);
    r.field("spawnCapcanV", &EN_Enemigo::spawnCapcanV);
    r.field("spawnKapkanVar", &EN_Enemigo::spawnKapkanVar);
    r.method("AtacarKillOther", &EN_Enemigo::AtacarKillOther);
    r.method("spawnCapCan", &EN_Enemigo::spawnCapCan);
    r.method("spawnCapCoro", &EN_Enemigo::spawnCapCoro);
}
