// The overlay for full-screen transitions: shows an image (the black screen) for a time, then
// hides it at once or with a fade from opaque to transparent black.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"

class UI_Canvas_Dinamico : public eng::Component {
public:
    static eng::Ref<UI_Canvas_Dinamico> canvas_dinamico;

    eng::Ref<eng::Image> fondoNegro;
    eng::RoutineHandle rutinaDesaparecer;

    // A negative time does nothing; a running hide is not stopped (both run side by side).
    void Aparecer(eng::Image* ui, float segundosParaDesaparecer, bool desaparecerSuavemente, float segundosSuavidad);
    eng::Routine Desaparecer(eng::Ref<eng::Image> ui, float segundosParaDesaparecer, bool desaparecerSuavemente,
                             float segundosSuavidad);

private:
    void Awake() override { canvas_dinamico = this; }
};
