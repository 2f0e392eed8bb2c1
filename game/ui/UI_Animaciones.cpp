/*
 * Runs one alpha fade at a time, as a routine that closes a share of the remaining gap each frame.
 */
#include "game/ui/UI_Animaciones.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

void UI_Animaciones::Efecto_Alfa_Interpolacion(eng::Image* imagen, float transparencia, float velocidad) {
    // One handle serves all images, so a new fade also stops one on another image, which keeps the
    // alpha it had reached.
    if (rutinaAlfa.running()) StopRoutine(rutinaAlfa);
    rutinaAlfa = StartRoutine(Alfa_Interpolacion(eng::Ref<eng::Image>(imagen), transparencia, velocidad));
}

eng::Routine UI_Animaciones::Alfa_Interpolacion(eng::Ref<eng::Image> imagen, float transparencia, float velocidad) {
    while (imagen && std::abs(transparencia - imagen->color.a) > kCerca) {
        float a = imagen->color.a;
        // With velocidad 5 a 0.1 s frame closes half the gap; the cap at 1 keeps a long frame from
        // overshooting.
        imagen->color.a = a + (transparencia - a) * std::min(1.0f, velocidad * eng::Time::deltaTime());
        co_await eng::NextFrame();
    }
    // Within kCerca of the target the loop ends, and the alpha jumps the rest of the way.
    if (imagen) imagen->color.a = transparencia;
    rutinaAlfa = {};
}

ENG_REGISTER(UI_EscenaJuego) { r.field("fondo", &UI_EscenaJuego::fondo); }

ENG_REGISTER(UI_Animaciones) { r.field("escenaJuego", &UI_Animaciones::escenaJuego); }
