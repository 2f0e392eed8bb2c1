// The reward chest of the skins screen. SC_SistemaCofre draws a skin the player does not own
// (a kind at random among those with skins left, then a skin of it by the catalogue's weights)
// and registers it; SC_Cofre runs the chest's scene: the chest camera, taps until it bursts
// open, then the award shown in the skins preview.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/Canvas.h"
#include "game/core/ES_Datos_Contenido.h"
#include "game/core/ES_Datos_Controlador.h"

class UI_VisualizadorSkins;
class UI_Usar;

struct EstadoSkin {
    int index = 0;           // the skin's index in its kind
    bool valor = false;      // owned when the list was built
    float probabilidad = 0;  // its weight in the draw
};

struct ContenedorTipo {
    TipoSkin index = TipoSkin::Gorro;
    std::vector<EstadoSkin> skinsEstados;
};

struct SC_SkinPremio {
    int index = 0;
    TipoSkin tipoSkin = TipoSkin::Gorro;
};

class SC_SistemaCofre : public eng::Component {
public:
    enum class ColorPildora { Roja, Azul, Amarilla };

    std::vector<ContenedorTipo> tipos;
    eng::Ref<UI_VisualizadorSkins> visualizador;  // found when it wakes

    // Draws one unowned skin, registers it as owned (saved) and returns its catalogue entry;
    // fills skin_Informaicion when given. None when every skin is owned.
    const ES_Skin_Contenedor* GenerarSkin(SC_SkinPremio* skin_Informaicion);
    // One entry per kind, in kind order, of every skin the record and the catalogue both have.
    void Actualizar_Datos();
    static bool Esta_Todo_Desbloqueado(const std::vector<EstadoSkin>& estados);
    // Red 0.8, blue 0.15, yellow 0.05.
    int GenerarPildora();

private:
    void Awake() override;
    void Start() override { Actualizar_Datos(); }
};

class SC_Cofre : public eng::Component {
public:
    // The animators' trigger names.
    static constexpr const char* kToque = "Tap";
    static constexpr const char* kReventar = "Burst";
    static constexpr const char* kCamara = "Reveal";
    static constexpr int kToquesParaAbrir = 10;
    static constexpr float kSegundosSinToque = 2.0f;

    eng::Ref<eng::Animator> animatorCofre, animatorCamaraCofre;
    eng::Ref<UI_VisualizadorSkins> visualizador_Skins;
    eng::Ref<SC_SistemaCofre> sistema_Cofre;
    eng::Ref<eng::CanvasGroup> canvas_Group_Inicio, canvas_Group_Tienda;
    eng::Ref<eng::SceneObject> camaraMenu, camaraAnimacion;
    eng::Ref<UI_Usar> botonUsar;
    int contadorToques = 0;
    bool cofreActivo = false;

    // The end of a rewarded video starts the chest, whatever its outcome; ignored while the
    // chest runs.
    void VideoRecompensadoCerrado(bool completado);
    // The shop's chest button: the chest stays closed.
    void Activar() {}
    // Ends the chest's scene: the menu's camera and panels come back.
    void Desactivar();
    void Ganar_Skin();

private:
    eng::Routine Secuencia();
    void Grupos(float alfa);
    void ReiniciarDisparadores();
    eng::RoutineHandle rutina_;
};
