/*
 * Plays a comic slide by slide, moved on by taps or by a timer, then loads the next scene or
 * raises comic_Cerro. Reiniciar starts it from the first slide; the fades run as routines of their
 * own beside the player. UI_Ver_Comic uses the same player from the menu: it swaps the canvases
 * and the music, restarts the slides, and closes on comic_Cerro or escape. The two share
 * detectarToques, which the viewer turns on only while the comic is open.
 */
#include "game/ui/UI_Diapositivas.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/core/ES_EscenaCargando.h"
#include "game/core/ES_Preferencias.h"
#include "game/core/ES_Utilidades.h"
#include "game/core/SD_SonidosMenu.h"

void UI_Diapositivas::Reiniciar() {
    // Ends the old player and its fades too, which would otherwise go on writing the colours reset
    // below.
    StopAllRoutines();
    for (auto& d : diapositivas)
        if (d.diapositiva) d.diapositiva->color = {1, 1, 1, 0};
    StartRoutine(Diapositivas());
}

eng::Routine UI_Diapositivas::Disolver(eng::Ref<eng::Graphic> grafico, float alfa, float tiempo) {
    if (!grafico) co_return;
    const eng::Color c0 = grafico->color;
    const eng::Color c1{1, 1, 1, alfa};
    for (float t = 0; t < 1;) {
        // Tested again after each wait, since the graphic can go away during a fade.
        if (!grafico) co_return;
        grafico->color = c0 + (c1 - c0) * std::clamp(t, 0.0f, 1.0f);
        // With tiempo 2, a 0.02 s frame adds 0.01 to t.
        t += eng::Time::deltaTime() / tiempo;
        co_await eng::NextFrame();
    }
}

eng::Routine UI_Diapositivas::Diapositivas() {
    size_t indice = 0;
    float temporizador = 0;
    bool primera = true;
    for (;;) {
        // primera stands in for a first tap, so the first slide needs none, but only with
        // detectarToques on. With it off, only the timer moves the slides.
        bool avanzar =
            ((ES_Utilidades::PunteroPulsado() || primera) && detectarToques) || temporizador > kSegundosPorDiapositiva;
        if (!avanzar) {
            temporizador += eng::Time::deltaTime();
            co_await eng::NextFrame();
            continue;
        }
        // Tested only on an advance, so the last slide also gets its full time or a tap: with
        // three slides, the fourth advance ends the comic. An empty list ends at the first.
        if (indice == diapositivas.size()) {
            if (cargarEscena)
                StartRoutine(CargarEscenaPrincipal());
            else
                comic_Cerro.Invoke();
            co_return;
        }
        // Without disolverAnterior the slide before stays visible; the first slide has none before
        // it.
        if (diapositivas[indice].disolverAnterior && indice > 0)
            StartRoutine(Disolver(diapositivas[indice - 1].diapositiva, 0, 2));
        StartRoutine(Disolver(diapositivas[indice].diapositiva, 1, 2));
        eng::Trace::Record("slide", {{"comic", object()->path()}, {"index", indice}});
        ++indice;
        temporizador = 0;
        primera = false;
        // Without this wait the loop would read the same tap again and run through several slides
        // in one frame.
        co_await eng::NextFrame();
    }
}

// The last slide stays 1.5 s longer than the others, through the door sound, and fades as the
// loading canvas appears. The load is requested 0.5 + 1 + 2.2 = 3.7 s after the start.
eng::Routine UI_Diapositivas::CargarEscenaPrincipal() {
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge number on an empty
    // list.
    for (size_t i = 0; i + 1 < diapositivas.size(); ++i) StartRoutine(Disolver(diapositivas[i].diapositiva, 0, 1.2f));
    ES_Utilidades::NivelMezclador(audioMusicaComic, -7);
    co_await eng::WaitSeconds(0.5f);
    if (golpear_Y_Abrir_Puerta) golpear_Y_Abrir_Puerta->Play();
    co_await eng::WaitSeconds(1);
    if (!diapositivas.empty()) StartRoutine(Disolver(diapositivas.back().diapositiva, 0, 1));
    if (canvasCargando) canvasCargando->SetActive(true);
    co_await eng::WaitSeconds(2.2f);
    if (ES_EscenaCargando* carga = ES_EscenaCargando::Buscar())
        carga->CargarEscenaAsyncronica(ES_Escenas::DespuesDelComic);
    else
        eng::Log::Error(object()->path(), ": UI_Diapositivas: no loading screen to load ", ES_Escenas::DespuesDelComic);
}

void UI_Ver_Comic::Start() {
    if (!diapositivas) return;
    // The listener sits in another component's event, which can outlive this one, so it holds a
    // reference that it tests and not a bare this.
    eng::Ref<UI_Ver_Comic> yo = this;
    diapositivas->comic_Cerro.AddListener([yo](const eng::Value&) {
        if (yo) yo->Desactivar_Comic();
    });
    diapositivas->detectarToques = false;
}

void UI_Ver_Comic::Activar_Comic() {
    if (canvasComic) canvasComic->setEnabled(true);
    if (canvasMenu) canvasMenu->setEnabled(false);
    if (musicaComic) musicaComic->Play();
    // Desactivar_Comic later sets a fixed -10, not the level that was in force before this call.
    ES_Utilidades::NivelMezclador(audioMixerGroup, -80);
    if (diapositivas) {
        // Has to be on before Reiniciar, or the first slide would wait for the timer.
        diapositivas->detectarToques = true;
        diapositivas->Reiniciar();
    }
    ES_Utilidades::SonidoMenu(&SD_SonidosMenu::seleccionar_2, 0.8f);
    comicAbierto = true;
}

void UI_Ver_Comic::Desactivar_Comic() {
    // Closing does not stop the slides' routine, so comic_Cerro may still come after escape has
    // closed the comic; the flag makes that second call do nothing.
    if (!comicAbierto) return;
    if (canvasMenu) canvasMenu->setEnabled(true);
    if (canvasComic) canvasComic->setEnabled(false);
    if (musicaComic) musicaComic->Stop();
    ES_Utilidades::NivelMezclador(audioMixerGroup, -10);
    if (diapositivas) diapositivas->detectarToques = false;
    comicAbierto = false;
}

void UI_Ver_Comic::Update() {
    // The flag is tested first, so escape does nothing here while no comic is open.
    if (comicAbierto && world().input().GetKeyDown("escape")) Desactivar_Comic();
}

ENG_REGISTER(Diapositiva) {
    r.field("diapositiva", &Diapositiva::diapositiva);
    r.field("disolverAnterior", &Diapositiva::disolverAnterior);
}

ENG_REGISTER(UI_Diapositivas) {
    r.field("diapositivas", &UI_Diapositivas::diapositivas);
    r.field("canvasCargando", &UI_Diapositivas::canvasCargando);
    r.field("audioMusicaComic", &UI_Diapositivas::audioMusicaComic);
    r.field("golpear_Y_Abrir_Puerta", &UI_Diapositivas::golpear_Y_Abrir_Puerta);
    r.field("cargarEscena", &UI_Diapositivas::cargarEscena);
    r.field("detectarToques", &UI_Diapositivas::detectarToques);
    r.field("comic_Cerro", &UI_Diapositivas::comic_Cerro);
    r.method("Reiniciar", &UI_Diapositivas::Reiniciar);
}

ENG_REGISTER(UI_Ver_Comic) {
    r.field("canvasComic", &UI_Ver_Comic::canvasComic);
    r.field("canvasMenu", &UI_Ver_Comic::canvasMenu);
    r.field("diapositivas", &UI_Ver_Comic::diapositivas);
    r.field("comicAbierto", &UI_Ver_Comic::comicAbierto);
    r.field("musicaComic", &UI_Ver_Comic::musicaComic);
    r.field("audioMixerGroup", &UI_Ver_Comic::audioMixerGroup);
    r.method("Activar_Comic", &UI_Ver_Comic::Activar_Comic);
    r.method("Desactivar_Comic", &UI_Ver_Comic::Desactivar_Comic);
}
