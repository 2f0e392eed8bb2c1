/*
 * Publishes the scene's state component through a static handle and keeps the count of days used.
 * Awake sets the handle and ties the audio listener to the main camera. The two counters change
 * the count and trace it against the maximum.
 */
#include "game/core/ES_EstadoEscena.h"

#include "engine/core/Trace.h"

eng::Ref<ES_EstadoEscena> ES_EstadoEscena::estadoEscena;

void ES_EstadoEscena::Awake() {
    estadoEscena = this;
    // The ears go with the camera in use (the player's, or the hiding camera while hidden).
    eng::AudioListener::SetActiveCameraQuery([]() -> eng::SceneObject* {
        // The handle is read afresh on each query, so a missing component or an unset camera
        // answers null.
        ES_EstadoEscena* e = estadoEscena.get();
        return e && e->camaraPrincipal ? e->camaraPrincipal->object() : nullptr;
    });
}

// With vidas 5 and daysMax 6 one call gives 6 and SinVidas turns true; a further call would give
// 7, where its equality no longer holds.
void ES_EstadoEscena::SumarVida() {
    ++vidas;
    eng::Trace::Record("days", {{"used", vidas}, {"max", daysMax}});
}

void ES_EstadoEscena::RestarVida() {
    --vidas;
    eng::Trace::Record("days", {{"used", vidas}, {"max", daysMax}});
}

ENG_REGISTER(ES_EstadoEscena) {
    r.field("camaraPrincipal", &ES_EstadoEscena::camaraPrincipal);
    r.field("camaraJugador", &ES_EstadoEscena::camaraJugador);
    r.field("audioListenerJugador", &ES_EstadoEscena::audioListenerJugador);
    r.field("audioGlobal", &ES_EstadoEscena::audioGlobal);
    r.field("audioJugador", &ES_EstadoEscena::audioJugador);
    r.field("vidas", &ES_EstadoEscena::vidas);
    r.field("daysMax", &ES_EstadoEscena::daysMax);
    r.method("SumarVida", &ES_EstadoEscena::SumarVida);
    r.method("RestarVida", &ES_EstadoEscena::RestarVida);
    r.method("daysLeft", &ES_EstadoEscena::daysLeft);
}
