/*
 * Runs three events in order, one for each accepted press, with a pause after the first two.
 * Interaccionar counts the press and passes it to paso, then WaitBeforeNext hides the hand button,
 * and that hidden state is also what makes Interaccionar refuse presses during the pause.
 */
#include "game/puzzles/PZLE_MultSelectNew.h"

#include "engine/core/Trace.h"

void PZLE_MultSelectNew::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    IT_Interactivo::Interaccionar(accion, seSolto);
    if (accion != Accion_Interaccion::Recoger || !VisibleParaMano() || bloqueado_) return;
    ++interactions;
    if (interactions == 1) {
        paso(1, Int1);
        StartRoutine(WaitBeforeNext());
    } else if (interactions == 2) {
        paso(2, Int2);
        StartRoutine(WaitBeforeNext());
    } else if (interactions == 3) {
        paso(3, Int3);
        // No WaitBeforeNext follows the third press, so it does not bring the button back.
        VisibleParaMano(false);
    }
}

void PZLE_MultSelectNew::paso(int n, eng::Event& evento) {
    eng::Trace::Record("three_press", {{"object", object()->path()}, {"press", n}});
    evento.Invoke();
    // Presses count from 1 and the states from 0: press 2 plays kEstados[1].
    if (animator) animator->Play(kEstados[n - 1]);
}

// Leaves interactions and the hand button untouched, so the count of presses goes on from where it
// was.
void PZLE_MultSelectNew::FinalPush() { paso(3, Int3); }

eng::Routine PZLE_MultSelectNew::WaitBeforeNext() {
    VisibleParaMano(false);
    BeforeTime.Invoke();
    co_await eng::WaitSeconds(delay2);
    VisibleParaMano(true);
    AfterTime.Invoke();
}

ENG_REGISTER(PZLE_MultSelectNew) {
    r.base<IT_Interactivo>();
    r.field("interactions", &PZLE_MultSelectNew::interactions);
    r.field("Int1", &PZLE_MultSelectNew::Int1);
    r.field("Int2", &PZLE_MultSelectNew::Int2);
    r.field("Int3", &PZLE_MultSelectNew::Int3);
    r.field("BeforeTime", &PZLE_MultSelectNew::BeforeTime);
    r.field("AfterTime", &PZLE_MultSelectNew::AfterTime);
    r.field("animator", &PZLE_MultSelectNew::animator);
    r.field("delay2", &PZLE_MultSelectNew::delay2);
    r.method("SummInter", &PZLE_MultSelectNew::SummInter);
    r.method("FinalPush", &PZLE_MultSelectNew::FinalPush);
    r.method("WaitBeforeNext", &PZLE_MultSelectNew::WaitBeforeNext);
}
