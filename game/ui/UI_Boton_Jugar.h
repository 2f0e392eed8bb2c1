// The start panel's Play button: hands the picker's choice to the game state, hides the menu and
// loads the game scene behind the loading screen. It answers once.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "game/core/ES_EscenaCargando.h"
#include "game/ui/UI_Seleccion_Dificultad.h"

class UI_Boton_Jugar : public eng::Component {
public:
    eng::Ref<ES_EscenaCargando> cargadorEscena;
    eng::Ref<UI_Seleccion_Dificultad> seleccionDificultad;
    eng::Ref<eng::Canvas> canvasMenu;
    bool jugarPresionado = false;

    void Boton_Jugar();
    eng::Routine CargarEscenaJuego();
};

// The settings panel's open and close buttons.
class UI_Boton_Ajustes : public eng::Component {
public:
    eng::Ref<eng::SceneObject> ajustes;

    void Abrir_Ajustes();
    void Cerrar_Ajustes();
};
