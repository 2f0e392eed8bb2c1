// Bone shots: a shot that hits a bone of the second or third enemy pulls that bone along the shot
// for a moment with a spring, so the limp body is thrown back. The anchor (a kinematic body with
// the spring) is made at the first shot and reused; it never goes past the surface behind the
// bone. IlvetkaBonesPizda sits on the second enemy's bones, tovEblanskayaKost on the third's.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"

class EN_Enemigo;
class EN_EnemigoIlv;

class EN_HuesoBase : public eng::Component {
public:
    static constexpr float kAlcance = 100.0f;  // metres of the shot's ray
    static constexpr float kSoltar = 0.1f;     // seconds the spring holds the bone
    static constexpr float kResorte = 750.0f;  // newtons per metre
    static constexpr const char* kNombreAncla = "Bone Anchor";

    eng::Ref<eng::Rigidbody> rigidbodyHueso;  // its own, taken when it wakes
    eng::Ref<eng::SpringJoint> resorte;       // none until the first shot

    // origen and direccion: the shot's ray (the camera's); fuerza: metres past the bone;
    // posicion_hueso: where the shot hit the bone.
    void Disparar(glm::vec3 origen, glm::vec3 direccion, float fuerza, glm::vec3 posicion_hueso);
    void Desenganchar();

protected:
    void Awake() override;
    virtual float Resorte() const { return kResorte; }
};

class IlvetkaBonesPizda : public EN_HuesoBase {
public:
    eng::Ref<EN_EnemigoIlv> enemigoBuscado;  // found by type when it wakes; not used further

protected:
    void Awake() override;
};

class tovEblanskayaKost : public EN_HuesoBase {
public:
    eng::Ref<EN_Enemigo> enemigoBuscado;  // found by type when it wakes; not used further
    float ssosp = kResorte;

protected:
    void Awake() override;
    float Resorte() const override { return ssosp; }
};
