/*
 * Turns the player's step into a creak and a delayed noise report to the enemies, while the set of
 * zones is switched once, at the start, by difficulty. CrackingFloors finds its enemies in Awake,
 * plays a random clip on entry and leaves the report to a delayed call of AlertarAlEnemigo.
 */
#include "game/puzzles/CrackingFloors.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/core/ES_EstadoJuego.h"
#include "game/core/Sonidos.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/puzzles/EventTriggerEnterExit.h"

void ZC_ZonasDeCrujido::Start() {
    if (!zonas) return;
    const ES_EstadoJuego* estado = ES_EstadoJuego::estadoJuego.get();
    bool encender = false;
    // Without a game state or a chosen difficulty the zones are switched off, just as for the
    // choices not listed here.
    if (estado && estado->dificultad) {
        const Dificultad d = *estado->dificultad;
        encender = d == Dificultad::Extremo || d == Dificultad::Dificil || d == Dificultad::Fantasma;
    }
    zonas->SetActive(encender);
}

void CrackingFloors::Awake() {
    // Only enemies active at this moment: one switched on later is not told.
    enemigoIlv = world().FindObjectOfType<EN_EnemigoIlv>();
    enemigo = world().FindObjectOfType<EN_Enemigo>();
}

void CrackingFloors::OnTriggerEnter(eng::Collider* otro) {
    if (!EsJugador(otro)) return;
    const glm::vec3 aqui = transform()->position();
    const Sonidos* sonidos = Sonidos::sonidos.get();
    if (sonidos && !sonidos->crackings.empty()) {
        // The upper bound is excluded, so three clips give index 0, 1 or 2; the test for an empty
        // list keeps the index valid.
        const auto& clip = sonidos->crackings[eng::Random::Range(0, static_cast<int>(sonidos->crackings.size()))];
        if (clip) eng::AudioSource::PlayClipAtPoint(clip, aqui, kVolumen);
    }
    // Scheduled even when no clip was played, so the enemies hear a silent step too.
    Invoke("AlertarAlEnemigo", kEsperaAlerta);
}

void CrackingFloors::AlertarAlEnemigo() {
    // The noise is placed at the zone itself, not where the player stands by then.
    const glm::vec3 aqui = transform()->position();
    if (enemigoIlv) enemigoIlv->Ruido(aqui, EN_Tipos::EventoEspecial::EscucharCrujido);
    if (enemigo) enemigo->Ruido(aqui, EN_Tipos::EventoEspecial::EscucharCrujido);
    if (eng::Trace::Enabled())
        eng::Trace::Record("creaking_floor", {{"object", object()->path()},
                                              {"position", {aqui.x, aqui.y, aqui.z}},
                                              {"second", static_cast<bool>(enemigoIlv)},
                                              {"main", static_cast<bool>(enemigo)}});
}

ENG_REGISTER(ZC_ZonasDeCrujido) { r.field("zonas", &ZC_ZonasDeCrujido::zonas); }

ENG_REGISTER(CrackingFloors) {
    r.field("enemigoIlv", &CrackingFloors::enemigoIlv);
    r.field("enemigo", &CrackingFloors::enemigo);
    r.method("AlertarAlEnemigo", &CrackingFloors::AlertarAlEnemigo);
}
