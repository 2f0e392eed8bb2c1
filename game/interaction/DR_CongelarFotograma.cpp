#include "game/interaction/DR_CongelarFotograma.h"

#include "engine/core/Random.h"
#include "engine/core/Trace.h"

void DR_CongelarFotograma::OnEnable() {
    if (!camara) return;
    clearFlagsOriginal = camara->clearFlags;
    cullingMaskOriginal = camara->cullingMask;
    if (rutina) StopRoutine(rutina);
    rutina = StartRoutine(CongelarFotograma());
}

void DR_CongelarFotograma::OnDisable() {
    // Switched off while frozen, the camera would keep an empty mask, and the next switch-on
    // would take that for the one to restore: it is given back its own now.
    if (camara && congelada_) fase(false);
    if (rutina) StopRoutine(rutina);
    rutina = {};
}

void DR_CongelarFotograma::fase(bool congelada) {
    congelada_ = congelada;
    camara->clearFlags = congelada ? eng::ClearFlags::Nothing : clearFlagsOriginal;
    camara->cullingMask = congelada ? 0u : cullingMaskOriginal;
    eng::Trace::Record("freeze", {{"object", object()->path()}, {"frozen", congelada}});
}

eng::Routine DR_CongelarFotograma::CongelarFotograma() {
    for (;;) {
        if (!camara) co_return;
        fase(true);
        co_await eng::WaitSeconds(eng::Random::Range(0.0f, tiempoMaximoVariacion));
        if (!camara) co_return;
        fase(false);
        co_await eng::WaitSeconds(tiempoMaximoVariacion);
    }
}

ENG_REGISTER(DR_CongelarFotograma) {
    r.field("camara", &DR_CongelarFotograma::camara);
    r.field("tiempoMaximoVariacion", &DR_CongelarFotograma::tiempoMaximoVariacion);
    r.method("CongelarFotograma", &DR_CongelarFotograma::CongelarFotograma);
}
