/*
 * Chooses between two sources by whether the first is still sounding, so one click can ring on
 * over another, and does nothing when the chosen source is missing; clip and volume are set before
 * Play.
 */
#include "game/core/SD_SonidosMenu.h"

eng::Ref<SD_SonidosMenu> SD_SonidosMenu::sonidosMenu;

void SD_SonidosMenu::ReproducirSonido(std::shared_ptr<eng::AudioClip> clip, float volumen) {
    eng::AudioSource* f = fuente1 && fuente1->isPlaying() ? fuente2.get() : fuente1.get();
    if (!f) return;
    f->clip = std::move(clip);
    f->volume = volumen;
    f->Play();
}

ENG_REGISTER(SD_SonidosMenu) {
    r.field("fuente1", &SD_SonidosMenu::fuente1);
    r.field("fuente2", &SD_SonidosMenu::fuente2);
    r.field("seleccionar_1", &SD_SonidosMenu::seleccionar_1);
    r.field("seleccionar_2", &SD_SonidosMenu::seleccionar_2);
    r.field("whoosh", &SD_SonidosMenu::whoosh);
}
