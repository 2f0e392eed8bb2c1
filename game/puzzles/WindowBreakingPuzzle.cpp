/*
 * Breaks a window by shot or by contact, and relays a shot on a chain. Both ways of breaking a
 * window go through romper, which raises the event, plays the sound, frees the pieces and passes
 * the noise on. The entry points set windowbroken once romper returns, and from then on Update
 * pushes the pieces. Two timers run after that: falseforce ends the push, and waiterdelete later
 * destroys whatever glass is left.
 */
#include "game/puzzles/WindowBreakingPuzzle.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/Sonidos.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/interaction/RuidoEnemigos.h"

void WindowBreakingPuzzle::Start() {
    enemy = world().FindObjectOfType<EN_Enemigo>();
    enemyIlv = world().FindObjectOfType<EN_EnemigoIlv>();
    force = true;
    if (exploFor <= 0)
        eng::Log::Warn(object()->path(), ": WindowBreakingPuzzle.exploFor ", exploFor,
                       " is not above 0; its pieces fall without a push");
}

void WindowBreakingPuzzle::brokingWindow() {
    if (!noShoot) return;
    romper("shot");
    noShoot = false;
    windowbroken = true;
}

void WindowBreakingPuzzle::OnTriggerEnter(eng::Collider* otro) {
    // The flag is tested first, so tagged objects that enter after the break do nothing.
    if (windowbroken || !otro->object()->CompareTag(kTagRompeVentanas)) return;
    romper("object");
    windowbroken = true;
}

void WindowBreakingPuzzle::romper(const char* causa) {
    onBrokeWindow.Invoke();
    glm::vec3 aqui = transform()->position();
    if (Sonidos* s = Sonidos::sonidos.get(); s && s->GlassBreak) eng::AudioSource::PlayClipAtPoint(s->GlassBreak, aqui);
    GlassBroke();
    RuidoEnemigos(enemy.get(), enemyIlv.get(), aqui, EN_Tipos::EventoEspecial::Nulo);
    int quedan = 0;
    // Empty references are not counted: six entries with two empty ones record 4 pieces.
    for (auto& g : glass) quedan += g ? 1 : 0;
    eng::Trace::Record("break",
                       {{"object", object()->path()}, {"kind", "window"}, {"cause", causa}, {"pieces", quedan}});
}

// Kinematic bodies ignore forces, so the pieces must be released here before the push in Update
// can move them. Called without romper, this drops the glass and schedules its removal but gives
// no push, because windowbroken is untouched.
void WindowBreakingPuzzle::GlassBroke() {
    for (auto& g : glass) {
        if (!g) continue;
        g->isKinematic = false;
        g->useGravity = true;
    }
    StartRoutine(waiterdelete());
}

eng::Routine WindowBreakingPuzzle::waiterdelete() {
    co_await eng::WaitSeconds(kEsperaBorrar);
    int quitadas = 0;
    // A piece may be gone by the time the wait ends; it is skipped, and nothing is recorded if
    // none was left.
    for (auto& g : glass)
        if (g) {
            world().Destroy(g->object());
            ++quitadas;
        }
    if (quitadas > 0)
        eng::Trace::Record("break", {{"object", object()->path()}, {"kind", "glass_removed"}, {"pieces", quitadas}});
}

void WindowBreakingPuzzle::Update() {
    if (!windowbroken || !force || exploFor <= 0) return;
    // The check above also keeps this from dividing by zero. With exploFor at 100 each piece gets
    // an impulse of 0.01 per frame, at 50 it gets 0.02.
    glm::vec3 empuje = glm::vec3(1, 0, 0) / exploFor;
    for (auto& g : glass)
        if (g) g->AddForce(empuje, eng::ForceMode::Impulse);
    // The push ends 3 s after its first frame; one pending stop is enough.
    if (!IsInvoking("falseforce")) Invoke("falseforce", kEmpuje);
}

// Keeps no state, so each call records a break and raises the event again.
void BrokeChain::EvSh() {
    eng::Trace::Record("break", {{"object", object()->path()}, {"kind", "chain"}, {"cause", "shot"}});
    eventShoot.Invoke();
}

ENG_REGISTER(WindowBreakingPuzzle) {
    r.field("enemy", &WindowBreakingPuzzle::enemy);
    r.field("enemyIlv", &WindowBreakingPuzzle::enemyIlv);
    r.field("glass", &WindowBreakingPuzzle::glass);
    r.field("windowbroken", &WindowBreakingPuzzle::windowbroken);
    r.field("onBrokeWindow", &WindowBreakingPuzzle::onBrokeWindow);
    r.field("exploFor", &WindowBreakingPuzzle::exploFor);
    r.field("force", &WindowBreakingPuzzle::force);
    r.field("noShoot", &WindowBreakingPuzzle::noShoot);
    r.method("brokingWindow", &WindowBreakingPuzzle::brokingWindow);
    r.method("GlassBroke", &WindowBreakingPuzzle::GlassBroke);
    r.method("waiterdelete", &WindowBreakingPuzzle::waiterdelete);
    r.method("falseforce", &WindowBreakingPuzzle::falseforce);
}

ENG_REGISTER(BrokeChain) {
    r.field("eventShoot", &BrokeChain::eventShoot);
    r.method("EvSh", &BrokeChain::EvSh);
}
