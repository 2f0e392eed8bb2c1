// The single entry of a player action into the game: routes an action of a touch button, a key,
// an enemy or a trap to the object in use, the carried item, or the installed handler that
// passes it to the interactable in view.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/interaction/IT_Interactivo.h"

using Interaccionar_Click = std::function<void(Accion_Interaccion accion, bool seSolto)>;

class ES_Controles : public eng::Component {
public:
    static eng::Ref<ES_Controles> controles;

    Interaccionar_Click interaccionar_Click;  // assigned, not added, by its installer
    bool onQinvis = false;                    // enables the debug key
    std::string keyShoot = "mouse 0";

    // Desktop keys by role ("mouse N" names a mouse button). Q and E are the quick turn's.
    std::string teclaInteractuar = "f";
    std::string teclaSoltar = "g";
    std::string teclaManejar = "r";
    std::string teclaAcelerar = "space";
    std::string teclaFrenar = "left shift";
    std::string teclaIzquierda = "z";
    std::string teclaDerecha = "x";
    std::string teclaDejarDeUsar = "t";
    std::string teclaDebug = "f9";
    std::string teclaUsarObjeto = "u";
    std::string teclaEntrar = "return";
    std::string teclaSalir = "backspace";

    void Click(Accion_Interaccion accion, bool seSolto);
    // For scene-bound button events: the action's number, pressed.
    void ClickAccion(int accion) { Click(static_cast<Accion_Interaccion>(accion), false); }
    void SoltarAccion(int accion) { Click(static_cast<Accion_Interaccion>(accion), true); }

private:
    void Awake() override { controles = this; }
    void Update() override;
};

// Key or mouse-button state by name, shared by every component that reads desktop keys.
bool TeclaPulsada(const std::string& tecla);
bool TeclaSoltada(const std::string& tecla);
bool TeclaMantenida(const std::string& tecla);
