/*
 * Two independent components run the intro: one waits a fixed time and loads the menu, the other
 * moves the cutscene's timeline when its key is pressed.
 */
#include "game/ui/IntroToMenu.h"

#include "engine/core/World.h"
#include "game/core/ES_Preferencias.h"
#include "game/player/FP_Input.h"

void IntroToMenu::Start() { StartRoutine(menuCo()); }

eng::Routine IntroToMenu::menuCo() {
    co_await eng::WaitSeconds(kSegundosIntro);
    world().LoadScene(ES_Escenas::Menu);
}

void SkipCutscene::Update() {
    if (!dontActive || !world().input().GetKeyDown(skipKey)) return;
    // The key is tested first; the input switch is looked up only for a press.
    if (!JuegoDeEscritorio()) return;
    // A press refused by the desktop test above leaves the flag set, so a later press can still
    // count.
    StartCoroSkipping();
    dontActive = false;
}

// The flag is tested in Update, not here, so a direct call to this registered method jumps the
// timeline even after the key has been used.
void SkipCutscene::StartCoroSkipping() { StartRoutine(StartSkipping()); }

eng::Routine SkipCutscene::StartSkipping() {
    if (_introCutscene) _introCutscene->setTime(_introSkipTime);
    co_await eng::WaitSeconds(delay);
}

ENG_REGISTER(IntroToMenu) { r.method("menuCo", &IntroToMenu::menuCo); }

ENG_REGISTER(SkipCutscene) {
    r.field("_introCutscene", &SkipCutscene::_introCutscene);
    r.field("_introSkipTime", &SkipCutscene::_introSkipTime);
    r.field("delay", &SkipCutscene::delay);
    r.field("CutsceneEmpty", &SkipCutscene::CutsceneEmpty);
    r.field("dontActive", &SkipCutscene::dontActive);
    r.field("skipKey", &SkipCutscene::skipKey);
    r.method("StartCoroSkipping", &SkipCutscene::StartCoroSkipping);
    r.method("StartSkipping", &SkipCutscene::StartSkipping);
}
