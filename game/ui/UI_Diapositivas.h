// The comic: full-screen slides that dissolve in one after another, on a tap or after 5 s each.
// At the end they either report that the comic is over (in the menu) or play an outro and load
// the scene after the comic. UI_Ver_Comic is the menu's comic button: it swaps the menu for the
// comic with its music and closes it again on Escape or at the slides' end.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "game/core/ES_Preferencias.h"

struct Diapositiva {
    eng::Ref<eng::Graphic> diapositiva;
    bool disolverAnterior = true;  // showing this slide fades out the one before it
};

class UI_Diapositivas : public eng::Component {
public:
    static constexpr float kSegundosPorDiapositiva = 5.0f;

    std::vector<Diapositiva> diapositivas;
    eng::Ref<eng::SceneObject> canvasCargando;                  // the loading cover the outro shows
    std::string audioMusicaComic = ES_Roles::NivelMusicaComic;  // the level the outro lowers
    eng::Ref<eng::AudioSource> golpear_Y_Abrir_Puerta;
    bool cargarEscena = false;  // at the end: the outro and the next scene, else comic_Cerro
    bool detectarToques = false;
    eng::Event comic_Cerro;

    // Every slide transparent and the slides from the first again (the running ones stop).
    void Reiniciar();
    eng::Routine Diapositivas();
    // The graphic's colour goes to white of alpha alfa over tiempo seconds.
    eng::Routine Disolver(eng::Ref<eng::Graphic> grafico, float alfa, float tiempo);
    eng::Routine CargarEscenaPrincipal();

private:
    void Start() override { StartRoutine(Diapositivas()); }
};

class UI_Ver_Comic : public eng::Component, public eng::PointerHandler {
public:
    eng::Ref<eng::Canvas> canvasComic, canvasMenu;
    eng::Ref<UI_Diapositivas> diapositivas;
    bool comicAbierto = false;
    eng::Ref<eng::AudioSource> musicaComic;
    std::string audioMixerGroup = ES_Roles::NivelMusica;  // the menu music's level

    void Activar_Comic();
    // Closing a comic that is not open changes nothing: the slides also end by themselves while
    // the menu shows something else (a load, the skins screen).
    void Desactivar_Comic();

    eng::PointerEventMask handledPointerEvents() const override {
        return eng::MaskOf(eng::PointerEventType::PointerClick);
    }
    void OnPointerClick(const eng::PointerEventData&) override { Activar_Comic(); }

private:
    void Start() override;
    void Update() override;
};
