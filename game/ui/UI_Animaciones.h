// Eases an image's transparency toward a target.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

// The game scene's background image; read by no code.
struct UI_EscenaJuego {
    eng::Ref<eng::Image> fondo;
};

class UI_Animaciones : public eng::Component {
public:
    UI_EscenaJuego escenaJuego;
    eng::RoutineHandle rutinaAlfa;

    static constexpr float kCerca = 0.05f;

    void Efecto_Alfa_Interpolacion(eng::Image* imagen, float transparencia, float velocidad);
    eng::Routine Alfa_Interpolacion(eng::Ref<eng::Image> imagen, float transparencia, float velocidad);
};
