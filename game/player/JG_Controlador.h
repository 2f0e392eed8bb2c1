// Connects the control dispatcher to the world: on its first frame it installs the dispatcher's
// handler, which passes the hand, steering, entering and vent actions to the interactable in view.
#pragma once

#include "engine/core/Component.h"
#include "game/interaction/IT_Interactivo.h"

class JG_Jugador;
class JG_Vision;

class JG_Controlador : public eng::Component {
public:
    eng::Ref<JG_Jugador> jugador;
    eng::Ref<JG_Vision> vision;

    // With nothing in view the action goes nowhere.
    void Interaccionar(Accion_Interaccion accion, bool seSolto);

private:
    void Start() override;
};
