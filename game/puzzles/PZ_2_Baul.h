// The second chapter's chest, which the key opens (its lid eases open and shows the goat), and its
// door, which takes the goat, shows it and counts the chapter at the final door.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Routine.h"
#include "game/interaction/IT_Interactivo.h"

class PZ_2_Baul : public IT_Interactivo {
public:
    static constexpr float kApertura = 3.0f;  // seconds the lid eases

    eng::Ref<eng::SceneObject> cabra;
    bool abierto = false;
    float velocidadApertura = 1.0f;
    float _grados = 0;  // the lid's open angle about its local x
    std::string observacion = "It is locked. There must be a key.";

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    eng::Routine Abrir();

private:
    void Start() override { VisibleParaMano(!abierto); }
};

class PZ_2_Puerta : public IT_Interactivo {
public:
    eng::Ref<eng::SceneObject> cabra;
    eng::Ref<eng::Animator> animator;
    bool abierto = false;
    std::string observacion = "Something is missing from this door.";

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void Abrir();

private:
    void Update() override { VisibleParaMano(!abierto); }
};
