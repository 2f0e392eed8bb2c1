// The one line of text under the crosshair: waits a quarter second, fades the text in, holds it,
// fades it out and clears it. A new text replaces the one being shown; there is no queue.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

class UI_Observacion : public eng::Component {
public:
    eng::Ref<eng::Image> fondoTexto;
    eng::Ref<eng::Text> texto;
    eng::RoutineHandle rutinaObservacion;
    float segundosSuavidad = 0.5f;  // each fade, seconds

    static constexpr float kEspera = 0.25f;
    static constexpr float kMostrado = 3.5f;

    void Observar(std::string t);
    void DetenerObservacion();
    eng::Routine RestaurarTexto();

private:
    void Awake() override;
    eng::Routine IniciarObservacion(std::string t);
    void alfa(float a);
    void mostrar(bool on);

    eng::RoutineHandle rutinaRestaurar_;  // the fade-out, which a new text stops
};
