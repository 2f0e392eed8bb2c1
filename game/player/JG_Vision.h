// The player's sight: one ray a frame from the view keeps the interactable in view, writes its
// name into the name label and switches the sight marker between its two states.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Graphic.h"
#include "game/interaction/IT_Interactivo.h"

class JG_Jugador;

class JG_Vision : public eng::Component {
public:
    // The marker animator's integer parameter and its two states.
    static inline const std::string kParametroVista = "Vista";
    static inline const std::string kEstadoEnVista = "EnVista";
    static inline const std::string kEstadoSinVista = "SinVista";
    static constexpr int kValorEnVista = 0;
    static constexpr int kValorSinVista = 1;

    eng::Ref<JG_Jugador> jugador;
    float distanciaMaxima = 2.0f;
    eng::LayerMask layerMask{eng::Physics::DefaultRaycastLayers};  // what the ray can hit; the rest is seen through
    eng::Ref<IT_Interactivo> ElementoEnVista;                      // none when nothing is in view
    eng::Ref<eng::Text> TextoNombre;
    float segundosSuavidad = 0.3f;  // each fade of the name label
    eng::Ref<eng::Animator> animator;

    // One sight update along t's forward; the hiding camera runs it from its own view.
    void ActualizarVision(eng::Transform* t);
    eng::Routine appearText();
    eng::Routine disappearText();

private:
    void Update() override { ActualizarVision(transform()); }
    void marcador(bool enVista);
    eng::Routine fundido(float desde, float hasta);

    eng::Ref<IT_Interactivo> trazado_;  // the one last written to the trace
    bool trazadoAlguna_ = false;
};
