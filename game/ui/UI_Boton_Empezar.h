// The menu's home, start and credits panels, which cross-fade into one another in 0.3 s. A click
// on the component's own element opens the start panel.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"

class UI_Boton_Empezar : public eng::Component, public eng::PointerHandler {
public:
    static constexpr float kSegundosFundido = 0.3f;

    eng::Ref<eng::CanvasGroup> canvasGroupInicio;   // home
    eng::Ref<eng::CanvasGroup> canvasGroupEmpezar;  // start: difficulty picker and Play
    eng::Ref<eng::CanvasGroup> canvasGroupCredits;
    eng::RoutineHandle rutinaAbrirEmpezar, rutinaCerrarEmpezar;
    eng::RoutineHandle rutinaAbrirCredits, rutinaCerrarCredits;

    // Each stops both fades of its panel that may run, then starts its own from the alphas
    // reached so far.
    void AbrirPanelEmpezar();
    void CerrarPanelEmpezar();
    void AbrirPanelCredits();
    void CerrarPanelCredits();
    void FlechaCerrar() { CerrarPanelEmpezar(); }

    eng::Routine Abrir_Panel_Empezar();
    eng::Routine Cerrar_Panel_Empezar();
    eng::Routine Abrir_Panel_Credits();
    eng::Routine Cerrar_Panel_Credits();

    eng::PointerEventMask handledPointerEvents() const override {
        return eng::MaskOf(eng::PointerEventType::PointerClick);
    }
    void OnPointerClick(const eng::PointerEventData&) override { AbrirPanelEmpezar(); }

private:
    // Fades a out (it stops catching pointers) and b in (it starts catching them).
    eng::Routine Fundido(eng::Ref<eng::CanvasGroup> a, eng::Ref<eng::CanvasGroup> b);
    void Reemplazar(eng::RoutineHandle& propia, eng::RoutineHandle& opuesta, eng::Routine r);
};
