/*
 * Items that show the hand as soon as they start; the key also runs a routine that turns it until
 * recogida is set.
 */
#include "game/puzzles/PZ_2_Cruz.h"

#include "engine/core/Time.h"

void PZ_2_Cruz::Start() {
    IT_Recogible::Start();
    VisibleParaMano(true);
}

void PZ_2_Cabra::Start() {
    IT_Recogible::Start();
    VisibleParaMano(true);
}

void PZ_2_Llave::Start() {
    IT_Recogible::Start();
    StartRoutine(Rotar());
    VisibleParaMano(true);
}

void PZ_2_Llave::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Recogible::Interaccionar(accion, seSolto);
    // Ends the spin at its next check. Nothing here clears the flag, so a key put down again stays
    // still.
    if (accion == Accion_Interaccion::Recoger) recogida = true;
}

eng::Routine PZ_2_Llave::Rotar() {
    while (!recogida) {
        // Scaled by frame time: a frame of 0.02 s turns it 1.6 degrees.
        transform()->Rotate({0, kGiro * eng::Time::deltaTime(), 0}, true);
        co_await eng::NextFrame();
    }
}

ENG_REGISTER(PZ_2_Cruz) { r.base<IT_Recogible>(); }
ENG_REGISTER(PZ_2_Cabra) { r.base<IT_Recogible>(); }
ENG_REGISTER(PZ_2_Llave) {
    r.base<IT_Recogible>();
    r.field("recogida", &PZ_2_Llave::recogida);
    r.method("Rotar", &PZ_2_Llave::Rotar);
}
