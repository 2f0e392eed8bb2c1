/*
 * Takes the lever through two lasting states, battery installed and lever pulled. Interaccionar
 * tests them in that order: a carried battery goes in first, a lever without one refuses, and a
 * powered lever is pulled once. The pull starts the animation and opens the door at once, while
 * ReproducirSonido follows through a delayed call by name.
 */
#include "game/puzzles/PZ_Palanca.h"

#include "engine/core/Trace.h"
#include "game/core/Sonidos.h"
#include "game/interaction/IT_Cartera.h"
#include "game/interaction/IT_Puerta.h"
#include "game/puzzles/PlacementSockets.h"
#include "game/ui/UI_Canvas.h"

namespace {
void Trazar(const eng::SceneObject& palanca, const char* paso) {
    eng::Trace::Record("lever", {{"object", palanca.path()}, {"step", paso}});
}
void SonarLibre(Clip Sonidos::*clip, glm::vec3 donde, float volumen) {
    Sonidos* s = Sonidos::sonidos.get();
    if (s && s->*clip) eng::AudioSource::PlayClipAtPoint(s->*clip, donde, volumen);
}
}  // namespace

void PZ_Palanca::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    if (accion != Accion_Interaccion::Recoger) return;
    IT_Recogible* llevada = PZ_Salida::LlevadoDeClase<PZ_Bateria>(IT_Cartera::cartera.get());
    if (llevada && !bateriaColocada) {
        // The carried battery is taken away and the lever's own battery object appears in its
        // place.
        llevada->Suprimir();
        if (bateria) bateria->SetActive(true);
        SonarLibre(&Sonidos::colocarObjeto, transform()->position(), kVolumenBateria);
        bateriaColocada = true;
        Trazar(*object(), "battery");
        // Installing ends this call, so it takes another one to pull the lever.
        return;
    }
    if (!bateriaColocada) {
        UI_Canvas::Observar(observacion);
        Trazar(*object(), "refused");
        return;
    }
    // Nothing here clears bajada again, so a pulled lever stays down and its door is not opened
    // twice.
    if (bajada) return;
    if (animator) animator->Play(kEstadoBajar);
    if (puerta) puerta->Abrir_PuertaConCerrojo();
    // The text must match the method name registered below.
    Invoke("ReproducirSonido", kEsperaSonidoPuerta);
    SonarLibre(&Sonidos::bajar_palanca, transform()->position(), kVolumenPalanca);
    bajada = true;
    Trazar(*object(), "pulled");
}

void PZ_Palanca::ReproducirSonido() {
    if (audioSourcePuerta) audioSourcePuerta->Play();
}

ENG_REGISTER(PZ_Bateria) { r.base<IT_Recogible>(); }

ENG_REGISTER(PZ_Palanca) {
    r.base<IT_Interactivo>();
    r.field("puerta", &PZ_Palanca::puerta);
    r.field("animator", &PZ_Palanca::animator);
    r.field("bateria", &PZ_Palanca::bateria);
    r.field("audioSourcePuerta", &PZ_Palanca::audioSourcePuerta);
    r.field("bajada", &PZ_Palanca::bajada);
    r.field("bateriaColocada", &PZ_Palanca::bateriaColocada);
    r.field("observacion", &PZ_Palanca::observacion);
    r.method("ReproducirSonido", &PZ_Palanca::ReproducirSonido);
}
