// The falling vase: its first floor contact after being put back plays the drop, wakes the third
// enemy when it sleeps (not when knocked out), and makes the main and the second enemy hear a
// plain noise there. Every floor contact (bounces too) puts it back where it stood 3 s later.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/MathCodecs.h"

class EN_Enemigo;
class EN_EnemigoIlv;
class EN_EnemigoHK;
namespace eng {
class Rigidbody;
}

class vasNoiser : public eng::Component {
public:
    static constexpr float kVolumen = 0.3f;
    static constexpr float kEsperaVuelta = 3.0f;  // seconds from a floor contact to the put-back
    static constexpr float kEsperaSoltar = 0.2f;  // held still before it may fall again

    eng::Ref<EN_Enemigo> enemy;
    eng::Ref<EN_EnemigoIlv> enemyIlv;
    eng::Ref<EN_EnemigoHK> haldrek;
    eng::Ref<eng::Rigidbody> rigi;
    glm::vec3 posstartVase{0};
    glm::quat rotstartVase{1, 0, 0, 0};
    bool noNoised = true;

    eng::Routine waitBack();
    eng::Routine waitBackFast();

private:
    void Start() override;
    void OnTriggerEnter(eng::Collider* otro) override;
    eng::Routine volver(float espera);
};
