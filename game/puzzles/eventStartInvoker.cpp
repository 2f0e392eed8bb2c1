/*
 * Raises scene events at start-up and after a delay, leaving a trace record just before each one.
 * Start launches a routine in both components, and the routine waits before it raises the delayed
 * event.
 */
#include "game/puzzles/eventStartInvoker.h"

#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace {
void Temporizador(const eng::Component* c, const char* evento) {
    // Checked here so that the path and the record are not built when tracing is off.
    if (eng::Trace::Enabled())
        eng::Trace::Record("timer", {{"object", c->object()->path()}, {"component", c->typeName()}, {"event", evento}});
}
}  // namespace

void eventStartInvoker::Start() {
    Temporizador(this, "eventt");
    eventt.Invoke();
    // Started after eventt, so the wait begins once that event has been raised.
    StartRoutine(aawa(), "aawa");
}

eng::Routine eventStartInvoker::aawa() {
    co_await eng::WaitSeconds(atimeWait);
    Temporizador(this, "waitEvent");
    waitEvent.Invoke();
}

void timerDisabler::Start() { StartRoutine(wait(), "wait"); }

eng::Routine timerDisabler::wait() {
    co_await eng::WaitSeconds(waitTime);
    Temporizador(this, "eventI");
    eventI.Invoke();
}

ENG_REGISTER(eventStartInvoker) {
    r.field("eventt", &eventStartInvoker::eventt);
    r.field("waitEvent", &eventStartInvoker::waitEvent);
    r.field("atimeWait", &eventStartInvoker::atimeWait);
    r.method("aawa", &eventStartInvoker::aawa);
}

ENG_REGISTER(timerDisabler) {
    r.field("eventI", &timerDisabler::eventI);
    r.field("waitTime", &timerDisabler::waitTime);
    r.method("wait", &timerDisabler::wait);
}
