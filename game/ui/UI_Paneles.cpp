/*
 * Gives the panels one shared way to record their visibility and to play menu sounds.
 */
#include "game/ui/UI_Paneles.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"

void TrazarPanel(const eng::SceneObject* panel, bool mostrado) {
    // Tested before path() is called, so a disabled trace costs no path lookup.
    if (!panel || !eng::Trace::Enabled()) return;
    eng::Trace::Record("panel", {{"name", panel->path()}, {"shown", mostrado}});
}

void SonidoMenu(std::shared_ptr<eng::AudioClip> SD_SonidosMenu::*clip, float volumen) {
    SD_SonidosMenu* s = SD_SonidosMenu::sonidosMenu.get();
    if (s) s->ReproducirSonido(s->*clip, volumen);
}
