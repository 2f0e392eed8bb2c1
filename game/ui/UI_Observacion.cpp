/*
 * Drives the line through two routines that hand over to each other: IniciarObservacion waits,
 * fades in and holds, then starts RestaurarTexto, which fades out, switches text and background
 * off and resets the text. Each has its own handle, so Observar can stop both before it starts a
 * new line. A missing text or background only skips the steps that use it.
 */
#include "game/ui/UI_Observacion.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "game/interaction/IT_Recogible.h"

void UI_Observacion::Awake() {
    fondoTexto = GetComponent<eng::Image>();
    texto = object()->GetComponentInChildren<eng::Text>(true);
}

void UI_Observacion::Observar(std::string t) {
    if (rutinaObservacion.running()) StopRoutine(rutinaObservacion);
    // A fade-out still running would switch the line off over the new text, which would then
    // never be seen: the latest text must count.
    StopRoutine(rutinaRestaurar_);
    rutinaObservacion = StartRoutine(IniciarObservacion(std::move(t)));
}

void UI_Observacion::DetenerObservacion() {
    // Once the line is fading out, rutinaObservacion has ended, so a further call lets that fade
    // go on instead of starting it over.
    if (!rutinaObservacion.running()) return;
    StopRoutine(rutinaObservacion);
    rutinaRestaurar_ = StartRoutine(RestaurarTexto());
}

void UI_Observacion::alfa(float a) {
    if (texto) texto->color = {1, 1, 1, std::clamp(a, 0.0f, 1.0f)};
}

void UI_Observacion::mostrar(bool on) {
    if (fondoTexto) fondoTexto->setEnabled(on);
    if (texto) texto->setEnabled(on);
}

eng::Routine UI_Observacion::IniciarObservacion(std::string t) {
    // Nothing is touched during the wait: a line whose fade-out was cut short stays as it was
    // until the new text replaces it.
    co_await eng::WaitSeconds(kEspera);
    mostrar(true);
    if (texto) texto->text = t;
    eng::Trace::Record("observe", {{"text", t}});
    alfa(1);
    float progreso = 0;
    // progreso is the share of the fade done. With 0.5 s and frames of 0.125 s it goes 0, 0.25,
    // 0.5, 0.75, 1, and the 1 ends the loop. A segundosSuavidad of 0 or less adds 1 at once, which
    // avoids dividing by zero.
    while (progreso < 1) {
        alfa(progreso);
        progreso += segundosSuavidad > 0 ? eng::Time::deltaTime() / segundosSuavidad : 1.0f;
        co_await eng::NextFrame();
    }
    // Fully visible once the fade is over, also when a zero-length fade never drew a step.
    alfa(1);
    co_await eng::WaitSeconds(kMostrado);
    rutinaRestaurar_ = StartRoutine(RestaurarTexto());
}

eng::Routine UI_Observacion::RestaurarTexto() {
    alfa(1);
    float progreso = 0;
    while (progreso < 1) {
        alfa(1 - progreso);
        progreso += segundosSuavidad > 0 ? eng::Time::deltaTime() / segundosSuavidad : 1.0f;
        co_await eng::NextFrame();
    }
    mostrar(false);
    if (texto) texto->text = IT_Recogible::TextoVacio;
}

ENG_REGISTER(UI_Observacion) {
    r.field("fondoTexto", &UI_Observacion::fondoTexto);
    r.field("texto", &UI_Observacion::texto);
    r.field("segundosSuavidad", &UI_Observacion::segundosSuavidad);
    r.method("Observar", &UI_Observacion::Observar);
    r.method("DetenerObservacion", &UI_Observacion::DetenerObservacion);
    r.method("RestaurarTexto", &UI_Observacion::RestaurarTexto);
}
