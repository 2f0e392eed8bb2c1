/*
 * Asks the loading screen to load the after-ending scene, either at once or after OmgDelay
 * seconds. The delayed route ends in the same GoToMenushka call, so both share its error handling.
 */
#include "game/ui/EndToMenu.h"

#include "engine/core/Log.h"
#include "game/core/ES_EscenaCargando.h"
#include "game/core/ES_Preferencias.h"

void EndToMenu::GoToMenushka() {
    // Looked up at the moment of the jump, so a delayed jump uses the loading screen present when
    // the wait ends.
    ES_EscenaCargando* cargador = ES_EscenaCargando::Buscar();
    if (!cargador) {
        eng::Log::Error(object()->path(), ": no loading screen in the scene to load '", ES_Escenas::DespuesDelFinal,
                        "'");
        return;
    }
    cargador->CargarEscenaAsyncronica(ES_Escenas::DespuesDelFinal);
}

void EndToMenu::GoToMenushkaBefore() { StartRoutine(DelayGoToMenushka()); }

eng::Routine EndToMenu::DelayGoToMenushka() {
    co_await eng::WaitSeconds(OmgDelay);
    GoToMenushka();
}

ENG_REGISTER(EndToMenu) {
    r.field("OmgDelay", &EndToMenu::OmgDelay);
    r.method("GoToMenushka", &EndToMenu::GoToMenushka);
    r.method("GoToMenushkaBefore", &EndToMenu::GoToMenushkaBefore);
    r.method("DelayGoToMenushka", &EndToMenu::DelayGoToMenushka);
}
