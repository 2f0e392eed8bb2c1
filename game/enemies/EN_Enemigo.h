// The main enemy: the shared controller core with its voice lines, its difficulty table with the
// bear-trap chance, and the trap roll on every entry into the alert state.
#pragma once

#include "game/enemies/EN_EnemigoBase.h"

class EN_Vision;
class EN_Ragdoll;

class EN_Enemigo : public EN_EnemigoBase {
public:
    static constexpr float kVozAlerta = 30;  // percent
    static constexpr float kVozPatrulla = 50;
    static constexpr float kTrampaEsperaMin = 0.5f, kTrampaEsperaMax = 4.0f;  // seconds

    eng::Ref<EN_Vision> vision;
    eng::Ref<EN_Ragdoll> ragdoll;
    float _percentSpawn = 0;               // the trap chance of the current alert
    eng::Ref<eng::SceneObject> capcan;     // the bear trap dropped
    eng::Ref<eng::Transform> spawnCapcan;  // where it is placed
    glm::vec3 spawnCapcanV{0};             // the last trap's position
    float spawnKapkanVar = 0;              // the trap chance of the difficulty level

    EN_VisionBase* Vista() const override;
    EN_RagdollBase* Cuerpo() const override;
    void AtacarKillOther() { AtacarSinCaptura(); }
    void SyncronizeLevels() override;
    void spawnCapCan();
    eng::Routine spawnCapCoro();

protected:
    void AlCambiarEstado(Estado estado, EventoEspecial evento, bool sinVoz) override;
    void AlOirEnPersecucion(EventoEspecial evento) override;
    void VozSinCaptura() override;
};
