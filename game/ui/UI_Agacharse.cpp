/*
 * Toggles the controller's crouch flag on a press and draws the button from that flag, right after
 * the press and again on every update.
 */
#include "game/ui/UI_Agacharse.h"

#include "game/core/ES_Utilidades.h"
#include "game/player/FP_Controller.h"

void UI_Agacharse::Presionar() {
    if (!controlador) return;
    // Standing needs both a crouched controller and CanStand(). Crouched with no room gives false
    // || true, so the flag stays true and the press changes nothing.
    controlador->crouch = !controlador->crouch || !controlador->CanStand();
    figura();
}

void UI_Agacharse::figura() {
    if (!imagen || !controlador) return;
    imagen->sprite = controlador->crouch ? hombreAgachado : hombreParado;
}

void UI_Agacharse::OnEnable() { ES_Utilidades::AsignarEstado(imagen.get(), true); }

// A crouch changed by another control (the desktop key) shows too.
void UI_Agacharse::Update() { figura(); }

ENG_REGISTER(UI_Agacharse) {
    r.field("controlador", &UI_Agacharse::controlador);
    r.field("imagen", &UI_Agacharse::imagen);
    r.field("hombreParado", &UI_Agacharse::hombreParado);
    r.field("hombreAgachado", &UI_Agacharse::hombreAgachado);
    r.method("Presionar", &UI_Agacharse::Presionar);
}
