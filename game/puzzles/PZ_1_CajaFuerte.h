// The first chapter's safe and its door: the code note held opens the safe, whose door swings open
// and reveals the diamond button; the button used on the chapter's door is consumed, opens it and
// counts one solved chapter at the final door. The note and the button are the marker types the
// two look for in the inventory.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "game/interaction/IT_Recogible.h"

class PZ_1_Codigo : public IT_Recogible {
protected:
    void Start() override;
};

class PZ_1_BotonDiamante : public IT_Recogible {
protected:
    void OnEnable() override { VisibleParaMano(true); }
};

class PZ_1_CajaFuerte : public IT_Interactivo {
public:
    static constexpr float kDuracionApertura = 2.0f;  // seconds the door swings
    static constexpr float kVolumen = 0.3f;

    eng::Ref<eng::Transform> caja;  // the safe's door, turned about its vertical axis
    eng::Ref<eng::SceneObject> botonDeDiamante;
    float _grados = 0;  // the open yaw of the door, degrees
    float velocidadApertura = 2.0f;
    bool abierto = false;
    std::string observacion;  // the code is needed

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void Rotar() { StartRoutine(Abrir()); }

private:
    void Update() override { VisibleParaMano(!abierto); }
    eng::Routine Abrir();
};

class PZ_1_Puerta : public IT_Interactivo {
public:
    static constexpr float kVolumen = 0.3f;

    eng::Ref<eng::Animator> animator;
    bool abierto = false;
    std::string observacion;  // the button is needed

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void Abrir();

private:
    void Update() override { VisibleParaMano(!abierto); }
};
