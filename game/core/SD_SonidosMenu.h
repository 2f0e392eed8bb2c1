// The menu's interface sounds, on two alternating sources.
#pragma once

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class SD_SonidosMenu : public eng::Component {
public:
    static eng::Ref<SD_SonidosMenu> sonidosMenu;

    eng::Ref<eng::AudioSource> fuente1, fuente2;
    std::shared_ptr<eng::AudioClip> seleccionar_1, seleccionar_2, whoosh;

    // fuente2 plays when fuente1 is busy (cutting off what fuente2 played); else fuente1.
    void ReproducirSonido(std::shared_ptr<eng::AudioClip> clip, float volumen);

private:
    void Awake() override { sonidosMenu = this; }
};
