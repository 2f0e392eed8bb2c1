/*
 * Keeps one difficulty chosen and makes the buttons, shadows and information panels agree with it.
 * Start and later choices take the same path through Dificultad_Seleccionada, which restyles the
 * whole set each time, so it needs no memory of the previous choice. The three lists are matched
 * by index.
 */
#include "game/ui/UI_Seleccion_Dificultad.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "game/core/ES_EstadoJuego.h"
#include "game/ui/UI_Paneles.h"

namespace {
constexpr int kElecciones = 5;  // the values of Dificultad

// The lists may be shorter than botones: an index past the end gives null, and the caller skips
// that part.
template <class T>
T* en(const std::vector<eng::Ref<T>>& v, size_t i) {
    return i < v.size() ? v[i].get() : nullptr;
}
}  // namespace

void UI_Seleccion_Dificultad::Start() { Dificultad_Seleccionada(kEleccionInicial); }

void UI_Seleccion_Dificultad::Dificultad_Seleccionada(int d) {
    // Checked before dificultad is written, so -1 or 5 leaves the earlier choice and its looks in
    // place. It also keeps a negative value away from the cast to size_t.
    if (d < 0 || d >= kElecciones) {
        eng::Log::Error(object()->path(), ": difficulty choice ", d, " is not one of 0..", kElecciones - 1);
        return;
    }
    dificultad = d;
    const size_t elegido = static_cast<size_t>(d);
    for (size_t i = 0; i < botones.size(); ++i) {
        eng::Image* boton = botones[i].get();
        eng::Shadow* sombra = en(sombraBotones, i);
        eng::SceneObject* info = en(dificultades_Informacion, i);
        if (boton) {
            boton->color = i == elegido ? colorSeleccionado : colorNoSeleccionado;
            // Back to 1 for each button first; the scales are absolute, so choosing the same
            // button again does not make it grow.
            boton->transform()->setLocalScale(glm::vec3(1));
        }
        if (sombra) sombra->setEnabled(i == elegido);
        if (info) info->SetActive(false);
        if (i != elegido) continue;
        if (boton) {
            boton->transform()->setLocalScale(glm::vec3(1.1f));
            // With five buttons the chosen one moves to sibling index 4. Only the order in the
            // hierarchy changes; botones keeps its order, so the index still means the same
            // difficulty.
            boton->transform()->SetSiblingIndex(static_cast<int>(botones.size()) - 1);
        }
        if (info) info->SetActive(true);
    }
    if (eng::Trace::Enabled()) {
        const std::string* nombre = eng::FindEnum(typeid(Dificultad))->nameOf(d);
        eng::Trace::Record("difficulty", {{"choice", d}, {"name", nombre ? *nombre : ""}});
    }
    SonidoMenu(&SD_SonidosMenu::seleccionar_1, 0.8f);
}

ENG_REGISTER(UI_Seleccion_Dificultad) {
    r.field("botones", &UI_Seleccion_Dificultad::botones);
    r.field("sombraBotones", &UI_Seleccion_Dificultad::sombraBotones);
    r.field("dificultades_Informacion", &UI_Seleccion_Dificultad::dificultades_Informacion);
    r.field("dificultad", &UI_Seleccion_Dificultad::dificultad);
    r.field("colorSeleccionado", &UI_Seleccion_Dificultad::colorSeleccionado);
    r.field("colorNoSeleccionado", &UI_Seleccion_Dificultad::colorNoSeleccionado);
    r.method("Dificultad_Seleccionada", &UI_Seleccion_Dificultad::Dificultad_Seleccionada);
}
