/*
 * Shows action buttons by matching the wanted actions against the rows of botones, and passes
 * observation text on to the current interface. Both button calls hide through ocultarFilas and
 * record a trace. The static canvas is set in Awake, so Observar reaches the last one to wake.
 */
#include "game/ui/UI_Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "game/ui/UI_Observacion.h"

eng::Ref<UI_Canvas> UI_Canvas::canvas;

void UI_Canvas::ActivarBotones(const std::vector<Accion_Interaccion>& acciones, bool desactivarBotones) {
    // Has to come before the loop below, or it would hide the rows just shown. Without it, rows
    // already on stay on.
    if (desactivarBotones) ocultarFilas();
    nlohmann::json shown = nlohmann::json::array();
    // Rows that share an action all switch on; an action without a row shows nothing but still
    // appears in the trace.
    for (auto accion : acciones)
        for (auto& fila : botones)
            if (fila.accion == accion && fila.boton) {
                fila.boton->object()->SetActive(true);
                shown.push_back(fila.boton->object()->name());
            }
    nlohmann::json names = nlohmann::json::array();
    for (auto a : acciones) names.push_back(static_cast<int>(a));
    eng::Trace::Record("buttons", {{"actions", names}, {"shown", shown}, {"replace", desactivarBotones}});
}

void UI_Canvas::DesactivarBotones() {
    ocultarFilas();
    // The death scenes hide the buttons through this call alone; the trace shows it too.
    eng::Trace::Record("buttons",
                       {{"actions", nlohmann::json::array()}, {"shown", nlohmann::json::array()}, {"replace", true}});
}

void UI_Canvas::Observar(const std::string& t) {
    if (UI_Canvas* c = canvas.get())
        if (c->observacion) c->observacion->Observar(t);
}

void UI_Canvas::ocultarFilas() {
    for (auto& fila : botones) {
        if (!fila.boton) continue;
        // An image that is already disabled is passed over, so its raycastTarget keeps its value;
        // the object is switched off either way.
        if (fila.desactivarImagen && fila.boton->enabled()) {
            fila.boton->raycastTarget = false;
            fila.boton->setEnabled(false);
        }
        fila.boton->object()->SetActive(false);
    }
}

ENG_REGISTER(Boton) {
    r.field("boton", &Boton::boton);
    r.field("accion", &Boton::accion);
    r.field("desactivarImagen", &Boton::desactivarImagen);
}

ENG_REGISTER(UI_Canvas) {
    r.field("botones", &UI_Canvas::botones);
    r.field("observacion", &UI_Canvas::observacion);
    r.method("DesactivarBotones", &UI_Canvas::DesactivarBotones);
}
