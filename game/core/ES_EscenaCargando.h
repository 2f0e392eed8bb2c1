// The loading screen: every scene change goes through it, with a panel and a progress bar while
// the engine loads the next scene in the background. A second load while one runs is ignored.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Slider.h"

class ES_EscenaCargando : public eng::Component {
public:
    eng::Ref<eng::Slider> barraCargando;
    eng::Ref<eng::SceneObject> contenedor;  // the panel, hidden until a load starts
    bool cargando = false;
    bool cargarAlIniciar = false;
    std::string escenaCargar;

    void CargarEscenaAsyncronica(std::string escena);
    eng::Routine CargarEscena(std::string escena);

    // The loader of the current scene, or none.
    static ES_EscenaCargando* Buscar();
    // A scene-bound jump: escena through the current scene's loader (an error without one).
    static void Ir(const char* escena);
    // Loads the active scene again by its build index, at once (an error without one).
    static void Recargar(eng::World& w);

private:
    void Start() override;
};
