/*
 * Cross-fades the home group with the start group or the credits group. The open and close calls
 * go through Reemplazar, which stops both fades of the pair before it starts the new one, and all
 * four fades are Fundido with the groups in a different order. Fundido starts from the current
 * alphas, so turning back midway causes no jump.
 */
#include "game/ui/UI_Boton_Empezar.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/ui/UI_Paneles.h"

void UI_Boton_Empezar::Reemplazar(eng::RoutineHandle& propia, eng::RoutineHandle& opuesta, eng::Routine r) {
    // Both stops come first: a fade left running would write to the same alphas as the new one in
    // every frame.
    StopRoutine(propia);
    StopRoutine(opuesta);
    propia = StartRoutine(std::move(r));
}

void UI_Boton_Empezar::AbrirPanelEmpezar() {
    Reemplazar(rutinaAbrirEmpezar, rutinaCerrarEmpezar, Abrir_Panel_Empezar());
}
void UI_Boton_Empezar::CerrarPanelEmpezar() {
    Reemplazar(rutinaCerrarEmpezar, rutinaAbrirEmpezar, Cerrar_Panel_Empezar());
}
void UI_Boton_Empezar::AbrirPanelCredits() {
    Reemplazar(rutinaAbrirCredits, rutinaCerrarCredits, Abrir_Panel_Credits());
}
void UI_Boton_Empezar::CerrarPanelCredits() {
    Reemplazar(rutinaCerrarCredits, rutinaAbrirCredits, Cerrar_Panel_Credits());
}

eng::Routine UI_Boton_Empezar::Abrir_Panel_Empezar() { return Fundido(canvasGroupInicio, canvasGroupEmpezar); }
eng::Routine UI_Boton_Empezar::Cerrar_Panel_Empezar() { return Fundido(canvasGroupEmpezar, canvasGroupInicio); }
eng::Routine UI_Boton_Empezar::Abrir_Panel_Credits() { return Fundido(canvasGroupInicio, canvasGroupCredits); }
eng::Routine UI_Boton_Empezar::Cerrar_Panel_Credits() { return Fundido(canvasGroupCredits, canvasGroupInicio); }

eng::Routine UI_Boton_Empezar::Fundido(eng::Ref<eng::CanvasGroup> a, eng::Ref<eng::CanvasGroup> b) {
    // Pointers change over before the fade starts, so the outgoing panel takes no clicks while it
    // is still visible.
    if (a) a->blocksRaycasts = false;
    if (b) b->blocksRaycasts = true;
    // A missing group gets its end value as a filler; the null tests below skip every write to it.
    const float a0 = a ? a->alpha : 0, b0 = b ? b->alpha : 1;
    float t = 0;
    do {
        const float u = std::clamp(t, 0.0f, 1.0f);
        // At u = 0.5, a group that left from alpha 0.4 is at 0.2, and one that came in from 0.6 is
        // at 0.8.
        if (a) a->alpha = a0 + (0 - a0) * u;
        if (b) b->alpha = b0 + (1 - b0) * u;
        t += eng::Time::deltaTime() / kSegundosFundido;
        co_await eng::NextFrame();
    } while (t < 1);
    // The loop stops as soon as t reaches 1, without a pass at that value, so the exact end alphas
    // are set here.
    if (a) a->alpha = 0;
    if (b) b->alpha = 1;
    // Reached only by a fade that ran to its end; one stopped by Reemplazar records nothing.
    if (a) TrazarPanel(a->object(), false);
    if (b) TrazarPanel(b->object(), true);
}

ENG_REGISTER(UI_Boton_Empezar) {
    r.field("canvasGroupInicio", &UI_Boton_Empezar::canvasGroupInicio);
    r.field("canvasGroupEmpezar", &UI_Boton_Empezar::canvasGroupEmpezar);
    r.field("canvasGroupCredits", &UI_Boton_Empezar::canvasGroupCredits);
    r.method("AbrirPanelEmpezar", &UI_Boton_Empezar::AbrirPanelEmpezar);
    r.method("CerrarPanelEmpezar", &UI_Boton_Empezar::CerrarPanelEmpezar);
    r.method("AbrirPanelCredits", &UI_Boton_Empezar::AbrirPanelCredits);
    r.method("CerrarPanelCredits", &UI_Boton_Empezar::CerrarPanelCredits);
    r.method("FlechaCerrar", &UI_Boton_Empezar::FlechaCerrar);
    r.method("Abrir_Panel_Empezar", &UI_Boton_Empezar::Abrir_Panel_Empezar);
    r.method("Cerrar_Panel_Empezar", &UI_Boton_Empezar::Cerrar_Panel_Empezar);
    r.method("Abrir_Panel_Credits", &UI_Boton_Empezar::Abrir_Panel_Credits);
    r.method("Cerrar_Panel_Credits", &UI_Boton_Empezar::Cerrar_Panel_Credits);
}
