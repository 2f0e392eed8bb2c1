/*
 * Enables an image at once and leaves a routine to disable it after the wait, with or without a
 * fade. The routine tests its reference after each wait, so an image that has gone meanwhile is
 * skipped.
 */
#include "game/ui/UI_Canvas_Dinamico.h"

#include <algorithm>

#include "engine/core/Time.h"

eng::Ref<UI_Canvas_Dinamico> UI_Canvas_Dinamico::canvas_dinamico;

void UI_Canvas_Dinamico::Aparecer(eng::Image* ui, float segundosParaDesaparecer, bool desaparecerSuavemente,
                                  float segundosSuavidad) {
    if (segundosParaDesaparecer < 0 || !ui) return;
    ui->setEnabled(true);
    // Replaces the handle of a hide still running, so it refers to the newest one.
    rutinaDesaparecer =
        StartRoutine(Desaparecer(eng::Ref<eng::Image>(ui), segundosParaDesaparecer, desaparecerSuavemente, segundosSuavidad));
}

eng::Routine UI_Canvas_Dinamico::Desaparecer(eng::Ref<eng::Image> ui, float segundosParaDesaparecer,
                                             bool desaparecerSuavemente, float segundosSuavidad) {
    if (desaparecerSuavemente) {
        // Only the smooth path sets the colour; the other leaves the image's own tint.
        if (ui) ui->color = {0, 0, 0, 1};
        co_await eng::WaitSeconds(segundosParaDesaparecer);
        float p = 0;
        while (p < 1) {
            if (ui) ui->color = glm::mix(glm::vec4(0, 0, 0, 1), glm::vec4(0, 0, 0, 0), std::clamp(p, 0.0f, 1.0f));
            // A fade time of 0 adds 1, which ends the loop after one pass and avoids dividing by
            // zero.
            p += segundosSuavidad > 0 ? eng::Time::deltaTime() / segundosSuavidad : 1.0f;
            co_await eng::NextFrame();
        }
    } else {
        co_await eng::WaitSeconds(segundosParaDesaparecer);
    }
    if (ui) ui->setEnabled(false);
    rutinaDesaparecer = {};
}

ENG_REGISTER(UI_Canvas_Dinamico) {
    r.field("fondoNegro", &UI_Canvas_Dinamico::fondoNegro);
}
