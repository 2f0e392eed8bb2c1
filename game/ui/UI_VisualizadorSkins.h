// The skins screen's preview: a skin's name, description and rarity stars, its texture on a
// model of its kind in front of an animated camera, and the button group to use it. The
// preview also tells the screen's tiles when the player record's skins change.
#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/core/ES_Datos_Contenido.h"
#include "game/core/ES_ExtrasSkin.h"

class UI_Rareza_Skin : public eng::Component {
public:
    std::vector<eng::Ref<eng::Image>> estrellas;

    // Star i (from 0) is shown exactly when i < rareza.
    void AsignarRareza(int rareza);
};

class UI_VisualizadorSkins;

class UI_Usar : public eng::Component {
public:
    enum class EstadoBoton { Usar, Usando, Desactivar };

    eng::Ref<UI_VisualizadorSkins> visualizadorSkins;
    eng::Ref<eng::SceneObject> botonUsar;  // the group's own object
    eng::Ref<eng::SceneObject> boton_Usar, boton_Usando;

    // Hides both buttons, then shows the one of the state (none for Desactivar).
    void Asigar_Estado(EstadoBoton estadoBoton);
    void Boton_Usar() { Asigar_Estado(EstadoBoton::Usar); }
    void Boton_Usando() { Asigar_Estado(EstadoBoton::Usando); }
    void Boton_Desactivar() { Asigar_Estado(EstadoBoton::Desactivar); }
    void Desactivar_Botones();
    void Reproducir_Sonido();
    // The buttons' click: the shown skin becomes the selected one of its kind.
    void Click(EstadoBoton estadoBoton);
};

class UI_VisualizadorSkins : public eng::Component {
public:
    enum class Configuracion { Con_Interaccion, Sin_Interaccion };

    eng::Ref<eng::Animator> camara;  // its object is on while previewing
    eng::Ref<eng::CanvasGroup> canvasGroup;
    eng::Ref<eng::Text> ui_nombre, ui_descripcion;
    eng::Ref<UI_Rareza_Skin> ui_rareza;
    eng::Ref<eng::Renderer> meshRenderer_Gorro, meshRenderer_Arma, meshRenderer_Puerta, meshRenderer_PantallaCine,
        meshRenderer_Dron;
    std::vector<eng::Ref<eng::Renderer>> meshRenderer_Muñeco;  // the doll's parts
    eng::Ref<eng::Image> fondoPanel;
    eng::Ref<UI_Usar> botonUsar;
    eng::Ref<ES_ExtrasSkin> skinGorroMenu;  // the menu object that wears the selected cap
    bool _visualizando = false;             // a preview is fading in
    int _index = 0, _tipoSkin = 0;
    // Raised when the record's skins change: every tile reads the record again.
    eng::Event visualizador_Skins_Aplicar_Cambios;

    void Configurar(Configuracion configuracion);
    // Starts the preview of a skin unless one is fading in or the preview is switched off.
    void Visualizar_Skin(int index, int tipoSkin);
    // Only for an unlocked skin: it becomes its kind's selected skin (saved).
    void Seleccionar_Skin_Globalmente();
    void Cerrar(bool reproducirSonidoCerrar);
    void Desactivar_Skins();
    eng::Routine Visualizar(const ES_Skin_Contenedor* skin);

private:
    void Start() override;
    void Update() override;
    std::vector<eng::Renderer*> Modelos(int tipoSkin) const;
};
