/*
 * Locks or frees the cursor on desktop, meaning no FP_Input was found or it does not use mobile
 * input.
 */
#include "game/player/lockcusorState.h"

#include "engine/core/World.h"

void lockcusorState::Start() { input = world().FindObjectOfType<FP_Input>(); }

void lockcusorState::lockCursos() {
    if (!escritorio()) return;
    auto& in = world().input();
    in.cursorLocked = true;
    in.cursorVisible = false;
    lockcurs = true;
}

void lockcusorState::UnlockCursos() {
    if (!escritorio()) return;
    auto& in = world().input();
    in.cursorLocked = false;
    in.cursorVisible = true;
    lockcurs = false;
}

// While paused the cursor is freed again each frame, so a lockCursos call made then lasts until
// the next Update. Leaving the pause does not lock it again.
void lockcusorState::Update() {
    auto& in = world().input();
    if (escritorio() && in.GetKeyDown(teclaPausa)) paused = !paused;
    if (paused) {
        in.cursorLocked = false;
        in.cursorVisible = true;
    }
}

ENG_REGISTER(lockcusorState) {
    r.field("teclaPausa", &lockcusorState::teclaPausa);
    r.method("lockCursos", &lockcusorState::lockCursos);
    r.method("UnlockCursos", &lockcusorState::UnlockCursos);
}
