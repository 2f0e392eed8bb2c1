// The fifth chapter's gun box, which the toy car's key opens (its lid eases up and shows the
// shotgun), and its chained door, freed when its chain is shot: lock and chain fall off and the
// chapter counts at the final door.
#pragma once

#include <string>

#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "game/interaction/IT_Interactivo.h"

class PZ_5_CajaArma : public IT_Interactivo {
public:
    static constexpr float kVolumen = 0.4f;
    static constexpr float kDuracion = 5.0f;  // seconds over which the blend's weight reaches 1
    static constexpr float kGradosAbierta = -105.0f;

    eng::Ref<eng::SceneObject> escopeta;
    bool abierto = false;
    std::string observacion = "It is locked. A small key would open it.";

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    eng::Routine Rotar();

private:
    void OnEnable() override { VisibleParaMano(true); }
};

class PZ_5_Puerta : public IT_Interactivo {
public:
    static constexpr float kVelocidad = 3.0f;  // each velocity component is drawn in -3..3

    eng::Ref<eng::Collider> collider;  // the one that blocks the way
    eng::Ref<eng::SceneObject> candado, cierre;
    bool destruida = false;
    std::string observacion = "A heavy chain holds this door shut.";

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void Destruir();

private:
    void Start() override { VisibleParaMano(true); }
};
