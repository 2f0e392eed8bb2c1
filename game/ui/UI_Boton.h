// The touch action buttons: a press sends the button's action to the control dispatcher; a
// per-button rule decides every frame whether its image is shown and touchable.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"
#include "game/interaction/IT_Interactivo.h"

class JG_Vision;
class JG_Jugador;
class EN_Enemigo;
class PZ_1_Celular;

class UI_Boton : public eng::Component, public eng::PointerHandler {
public:
    Accion_Interaccion accion = Accion_Interaccion::Recoger;
    eng::Ref<eng::Image> imagen;
    int _presionando = 0;  // every press sets it to 1; nothing lowers it

    eng::PointerEventMask handledPointerEvents() const override {
        return eng::MaskOf(eng::PointerEventType::PointerDown);
    }
    void OnPointerDown(const eng::PointerEventData&) override { Presionar(); }
    virtual void Presionar();
    // Bound by the scene to a button's release, for actions held down (throttle, steering).
    void Click(bool seSolto);

protected:
    void Awake() override;
    void mostrar(bool estado);
};

// The hand: shown while the interactable in view wants it.
class UI_Mano : public UI_Boton {
public:
    eng::Ref<JG_Vision> vision;

private:
    void Update() override;
};

// Drop: shown while anything is held or in use.
class UI_DejarCaer : public UI_Boton {
    void Update() override;
};

// Cassette: shown while a cassette (exactly) is held.
class UI_Casete : public UI_Boton {
    void Update() override;
};

// Call: shown while the mobile phone (exactly) is held and the call was not made.
class UI_Celular : public UI_Boton {
public:
    eng::Ref<PZ_1_Celular> celular;

private:
    void Update() override;
};

// Shoot: shown while the gun is held with shells left.
class UI_Disparar : public UI_Boton {
    void Awake() override;
    void Update() override;
};

// The cross at a mirror: shown while the mirror in view takes the carried cross.
class UI_Cruz : public UI_Boton {
    void Awake() override;
    void Update() override;
    eng::Ref<JG_Vision> vision_;
};

// Steering wheel: shown while the toy vehicle is in view.
class UI_Volante : public UI_Boton {
public:
    eng::Ref<JG_Vision> vision;

private:
    void Update() override;
};

// Enter: never shown.
class UI_Entrar : public UI_Boton {
    void Awake() override;
    void Update() override;
    eng::Ref<JG_Jugador> jugador_;
    eng::Ref<JG_Vision> vision_;
};

// Shown when switched on; no per-frame rule.
class UI_Salir : public UI_Boton {
    void OnEnable() override { mostrar(true); }
};
class UI_Gancho : public UI_Boton {
    void OnEnable() override { mostrar(true); }
};
class UI_Indicador : public UI_Boton {
    void OnEnable() override { mostrar(true); }
};

// Vent: a circle that fills while held and the vent is in view, then raises completado.
class UI_Conducto : public UI_Boton {
public:
    eng::Ref<eng::Image> circulo;
    eng::Event completado;
    bool _completado = false;
    float Speed = 1;  // fill per second
    float fl1 = 0, fl2 = 1;
    bool enVista = false;

    // The fill loop, not started (nothing starts it but the switch-on handler).
    eng::Routine Bucle();

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    eng::RoutineHandle bucle_;
    eng::Ref<EN_Enemigo> enemigo_;
    eng::Ref<JG_Vision> vision_;
};
