// The in-game touch interface: a fixed table of action buttons, of which the current action
// set decides which are switched on, and the observation line.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "game/interaction/IT_Interactivo.h"

class UI_Observacion;

struct Boton {
    eng::Ref<eng::Image> boton;  // its scene object is what is switched on and off
    Accion_Interaccion accion = Accion_Interaccion::Recoger;
    bool desactivarImagen = true;  // hidden rows also disable the image itself
};

class UI_Canvas : public eng::Component {
public:
    static eng::Ref<UI_Canvas> canvas;

    std::vector<Boton> botones;
    eng::Ref<UI_Observacion> observacion;

    // Switches on every row whose action is in acciones; with desactivarBotones, hides all first.
    void ActivarBotones(const std::vector<Accion_Interaccion>& acciones, bool desactivarBotones);
    void DesactivarBotones();
    // The observation line of the scene's interface shows t (nothing without one).
    static void Observar(const std::string& t);

private:
    void Awake() override { canvas = this; }
    void ocultarFilas();
};
