/*
 * Runs scene changes in the background behind a panel. Ir finds the loader of the current scene
 * and hands over to CargarEscenaAsyncronica, which shows the panel and starts the CargarEscena
 * routine; Start takes the same path when cargarAlIniciar is set. The flag cargando spans the
 * routine and turns away a second request. Recargar bypasses all of this and loads directly.
 */
#include "game/core/ES_EscenaCargando.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

ES_EscenaCargando* ES_EscenaCargando::Buscar() { return eng::World::current().FindObjectOfType<ES_EscenaCargando>(); }

void ES_EscenaCargando::Ir(const char* escena) {
    if (ES_EscenaCargando* c = Buscar())
        c->CargarEscenaAsyncronica(escena);
    else
        eng::Log::Error("no loading screen in this scene to go to '", escena, "'");
}

void ES_EscenaCargando::Recargar(eng::World& w) {
    int index = w.activeScene().buildIndex;
    if (index >= 0)
        w.LoadScene(index);
    else
        eng::Log::Error("reloadScene: the active scene has no build index");
}

void ES_EscenaCargando::Start() {
    if (cargarAlIniciar) CargarEscenaAsyncronica(escenaCargar);
}

void ES_EscenaCargando::CargarEscenaAsyncronica(std::string escena) {
    if (cargando) return;
    // Shown before the routine starts, so its trace entry records the panel as already active.
    if (contenedor && !contenedor->activeSelf()) contenedor->SetActive(true);
    StartRoutine(CargarEscena(std::move(escena)));
}

// The name is taken by value because the routine outlives its caller across co_await, and a
// reference could dangle by the time the failure is logged.
eng::Routine ES_EscenaCargando::CargarEscena(std::string escena) {
    cargando = true;
    eng::Trace::Record("loading",
                       {{"scene", escena}, {"change", "started"}, {"panel", contenedor && contenedor->activeSelf()}});
    auto op = world().LoadSceneAsync(escena);
    while (!op->isDone()) {
        // The bar is full once progress reaches 0.9: 0.45 shows as 0.5, and anything above 0.9 is
        // clamped to 1.
        if (barraCargando) barraCargando->setValue(std::clamp(op->progress() / 0.9f, 0.0f, 1.0f));
        co_await eng::NextFrame();
    }
    // Cleared on success and failure alike, so another load can be requested after a failed one.
    cargando = false;
    // A load that could not start or failed must not leave the game stuck behind the panel.
    if (op->failed()) {
        eng::Log::Error("loading screen: scene '", escena, "' could not be loaded: ", op->error());
        eng::Trace::Record("loading", {{"scene", escena}, {"change", "failed"}});
        if (contenedor) contenedor->SetActive(false);
        if (barraCargando) barraCargando->setValue(0);
    }
}

ENG_REGISTER(ES_EscenaCargando) {
    r.field("barraCargando", &ES_EscenaCargando::barraCargando);
    r.field("contenedor", &ES_EscenaCargando::contenedor);
    r.field("cargarAlIniciar", &ES_EscenaCargando::cargarAlIniciar);
    r.field("escenaCargar", &ES_EscenaCargando::escenaCargar);
    r.method("CargarEscenaAsyncronica", &ES_EscenaCargando::CargarEscenaAsyncronica);
}
