// The skins screen: the menu button that fades it in (and lowers the music), the two tabs, a
// tile per skin that shows whether it is unlocked and selected, and the reward chest's button.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

class UI_VisualizadorSkins;
class UI_Usar;
class SC_Cofre;

// A click receiver: the click calls Clic.
class UI_Clicable : public eng::PointerHandler {
public:
    eng::PointerEventMask handledPointerEvents() const override {
        return eng::MaskOf(eng::PointerEventType::PointerClick);
    }
    void OnPointerClick(const eng::PointerEventData&) override { Clic(); }
    virtual void Clic() = 0;
};

class UI_Boton_Tienda : public eng::Component, public UI_Clicable {
public:
    eng::Ref<eng::CanvasGroup> tienda;       // the screen
    eng::Ref<eng::Camera> camaraDesactivar;  // the menu camera
    std::string audioMixerGroup;             // the music's exposed level
    bool tiendaAbierta = false;

    void Clic() override;
    eng::Routine ActivarTienda();
    void CerrarTienda();
};

class UI_Boton_Dentro_Tienda : public eng::Component, public UI_Clicable {
public:
    eng::Ref<eng::SceneObject> estaSeccion, otraSeccion;
    bool seleccionadoPorDefecto = false;
    std::vector<eng::Ref<eng::Graphic>> coloresBotonEstaSeccion, coloresBotonOtraSeccion;
    eng::Color colorDeseleccionado{0.45f, 0.45f, 0.45f, 1};
    eng::Ref<eng::AudioSource> seleccionar_1;

    void Clic() override { Seleccionar(); }
    void Seleccionar();

private:
    void Start() override;
};

class UI_Skin : public eng::Component, public UI_Clicable {
public:
    eng::Ref<UI_VisualizadorSkins> visualizador;  // found when it wakes
    int tipoSkin = 0;
    int skinIndex = 0;
    eng::Ref<UI_Usar> botonUsar;          // found when it wakes
    eng::Ref<eng::Image> marcaSeleccion;  // the first child's image
    eng::Ref<eng::Image> imagen;          // the tile's own image
    eng::Color colorDesbloqueada{1, 1, 1, 1};
    eng::Color colorBloqueada{0.3f, 0.3f, 0.3f, 1};
    bool desbloqueada = false;
    bool seleccionada = false;

    void ObtenerReferencias();
    // Reads the record: the tint, and the marker of the kind's selected skin.
    void Comprobar_Desbloqueo();
    void Desbloqueada();
    void Bloqueada();
    void Seleccionar();
    void Deseleccionar();
    // Opens the preview with the Use button, the In-use button or none (locked).
    void Boton_VisualizarSkin();
    void Clic() override { Boton_VisualizarSkin(); }

private:
    void Awake() override;
    void OnDestroy() override;
    int escucha_ = 0;
};

class UI_Boton_Cofre : public eng::Component, public UI_Clicable {
public:
    eng::Ref<SC_Cofre> cofre;
    eng::Ref<UI_VisualizadorSkins> visualizadorSkins;
    eng::Ref<eng::Image> boton;
    bool todasLasSkinsDesbloqueadas = false;

    void Consultar_TodasLasSkins();
    void Clic() override;

private:
    void Start() override;
    void OnDestroy() override;
    int escucha_ = 0;
};
