// The game scene's opening: a second of black with a suspense sound at the player.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

class UI_Iniciar_Escena_Juego : public eng::Component {
public:
    static constexpr double kSegundosNegro = 1.0;

    eng::Ref<eng::Image> fondoNegro;  // full-screen black

    eng::Routine Iniciar_Escena();

private:
    void Start() override { StartRoutine(Iniciar_Escena()); }
};
