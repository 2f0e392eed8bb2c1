// An enemy's jaw: plays its opening state, and tilts for a moment when an animation event asks.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class EN_Mandibula : public eng::Component {
public:
    static constexpr const char* kEstadoAbrir = "JawOpen";
    static constexpr float kEspera = 3.0f;  // seconds the tilt is held

    eng::Ref<eng::Animator> animator;
    float tiempoDeRotacion = 0;  // seconds
    float grados = 0;            // about the local x axis
    bool rotando = false;

    // Back to the default state, then the opening state.
    void Abrir();
    // The tilt: over tiempoDeRotacion, held 3 s, then back exactly to where it started.
    eng::Routine Rotar();
};
