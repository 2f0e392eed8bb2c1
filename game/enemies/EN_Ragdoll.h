// The enemies' knock-out bodies. A shot on a bone makes the body go limp as a ragdoll of its
// bones' rigid bodies and joints, a notice tells for how many seconds the enemy is gone, and after
// the enemy's knock-out time the body is made rigid again, hidden and handed to the respawn.
//
// One design in four copies: EN_Ragdoll (the main enemy), ILV_Ragdoll (the second),
// Haldrek_Ragdoll (the third; finds its player, enemy and sight by type) and Ragdollchik (a plain
// limp-and-recover switch with no enemy). Limp acts once per limp phase, the recovery once while
// it runs.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Graphic.h"

class JG_Jugador;
class EN_EnemigoBase;
class EN_Enemigo;
class EN_EnemigoIlv;
class EN_EnemigoHK;
class EN_VisionBase;
class EN_Vision;
class EN_VisionIlv;
class EN_VisionHK;

class EN_RagdollBase : public eng::Component {
public:
    static constexpr float kSegundosAviso = 3.0f;
    static constexpr float kEsperaRecuperacion = 1.0f;
    static constexpr const char* kTextoFinal = " seconds";  // after the knock-out time

    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::Transform> pelvis, spine;            // put back to their rest poses on recovery
    eng::Ref<eng::Transform> rerotation, rerotation2;  // the rest poses of pelvis and spine
    eng::Ref<eng::SceneObject> morraParent;            // the model, hidden on recovery
    std::vector<eng::Ref<eng::Rigidbody>> huesos;
    bool ragdollActivo = false;
    eng::RoutineHandle corrutinaDesactivar;
    glm::vec3 rota{0};  // carried for the scene

    void Activar_Ragdoll();
    void Desactivar_Ragdoll();
    eng::Routine Desactivar();
    // The knock-out notice for segundos (the fire shows it too); nothing in the plain switch.
    virtual void MostrarAviso(float /*segundos*/) {}

protected:
    virtual EN_EnemigoBase* Enemigo() const { return nullptr; }
    virtual EN_VisionBase* VistaDelEnemigo() const { return nullptr; }
    // The copy's steps: going limp, the respawn request, after the recovery's wait.
    virtual void AlSoltarse() {}
    virtual void PedirReaparicion() {}
    virtual void TrasLaEspera() {}

private:
    void huesosSueltos(bool sueltos);
};

// The copies that belong to an enemy: the notice, the agent and the delayed recovery.
class EN_RagdollDeEnemigo : public EN_RagdollBase {
public:
    eng::Ref<JG_Jugador> jugador;  // kept for the scene
    eng::Ref<eng::Text> IlvoGone;  // the notice, hidden when idle

    void MostrarAviso(float segundos) override;
    eng::Routine goneCoro(float segundos);

protected:
    virtual const char* TextoInicial() const = 0;
};

class EN_Ragdoll : public EN_RagdollDeEnemigo {
public:
    eng::Ref<EN_Enemigo> enemigo;
    eng::Ref<EN_Vision> vision;
    // Schedules the recovery after the enemy's knock-out time (bound in the scene).
    void timedDisRagdoll();

protected:
    EN_EnemigoBase* Enemigo() const override;
    EN_VisionBase* VistaDelEnemigo() const override;
    void PedirReaparicion() override;
    const char* TextoInicial() const override { return "The woman is gone for "; }
};

class ILV_Ragdoll : public EN_RagdollDeEnemigo {
public:
    eng::Ref<EN_EnemigoIlv> enemigo;
    eng::Ref<EN_VisionIlv> vision;

protected:
    EN_EnemigoBase* Enemigo() const override;
    EN_VisionBase* VistaDelEnemigo() const override;
    void PedirReaparicion() override;
    void TrasLaEspera() override;
    const char* TextoInicial() const override { return "The girl is gone for "; }
};

class Haldrek_Ragdoll : public EN_RagdollDeEnemigo {
public:
    eng::Ref<EN_EnemigoHK> enemigo;  // found by type on the first frame, with the sight and player
    eng::Ref<EN_VisionHK> vision;
    eng::Event onDieHaldrek, onBornHaldrek;

protected:
    void Start() override;
    EN_EnemigoBase* Enemigo() const override;
    EN_VisionBase* VistaDelEnemigo() const override;
    void AlSoltarse() override;
    void PedirReaparicion() override;
    void TrasLaEspera() override;
    const char* TextoInicial() const override { return "The man is gone for "; }
};

class Ragdollchik : public EN_RagdollBase {};
