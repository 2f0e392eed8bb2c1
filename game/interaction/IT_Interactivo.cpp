/*
 * Keeps the class-wide set of actions open to the player and tells the touch interface only when
 * that set changes. AsignarAcciones stores the set, compares it with the one last shown and hands
 * the canvas the new buttons; the base wake-up clears both lists.
 */
#include "game/interaction/IT_Interactivo.h"

#include <utility>

#include "game/ui/FloatingUINew.h"
#include "game/ui/UI_Canvas.h"

std::vector<Accion_Interaccion> IT_Interactivo::acciones;
std::vector<int> IT_Interactivo::accionesMostradas;

const std::vector<Accion_Interaccion>& IT_Interactivo::AccionesPredeterminadas() {
    using A = Accion_Interaccion;
    // Built at the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<A> preset = {A::Moverse, A::MirarAlrededor, A::Recoger, A::Soltar,
                                          A::Manejar, A::Agacharse,      A::Entrar,  A::Conducto,
                                          A::Casete,  A::Disparar,       A::Llamar};
    return preset;
}

void IT_Interactivo::Interaccionar(Accion_Interaccion, bool) {}

void IT_Interactivo::Awake() {
    // The first AsignarAcciones after a scene load always reaches the touch interface.
    acciones.clear();
    accionesMostradas.clear();
}

void IT_Interactivo::AsignarAcciones(const std::vector<Accion_Interaccion>& nuevas) {
    acciones = nuevas;
    std::vector<int> valores;
    valores.reserve(nuevas.size());
    for (auto a : nuevas) valores.push_back(static_cast<int>(a));
    // Order counts too: {Soltar, Recoger}, values {1, 0}, after {0, 1} is sent again. acciones was
    // already replaced above, so it is current even when the call stops here.
    if (valores == accionesMostradas) return;
    UI_Canvas* canvas = UI_Canvas::canvas.get();
    // Without a touch interface nothing was shown, so the next call must still reach one.
    if (!canvas) return;
    canvas->ActivarBotones(nuevas, true);
    accionesMostradas = std::move(valores);
}

ENG_ENUM(IT_Interactivo::Accion_Interaccion, "Recoger", "Soltar", "Manejar", "Acelerar", "Frenar", "DejarDeUsar",
         "Entrar", "Salir", "Usar_ObjetoRecodigo", "Observar", "MoverArriba", "MoverAbajo", "MoverIzquierda",
         "MoverDerecha", "BajarGancho", "SinFlechas", "Moverse", "MirarAlrededor", "Llamar", "Agacharse", "Disparar",
         "DejarEnSuelo", "Conducto", "Casete");

ENG_REGISTER(IT_Interactivo) {
    r.field("Nombre", &IT_Interactivo::Nombre);
    r.field("FloatingUIB", &IT_Interactivo::FloatingUIB);
    r.field("VisibleParaMano", &IT_Interactivo::visibleParaMano);
}
