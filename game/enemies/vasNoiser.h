// Props that make the enemies hear them fall. The vase: its first floor contact after being put
// back plays the drop, wakes the third enemy when it sleeps (not when knocked out), and makes the
// main and the second enemy hear a plain noise there; every floor contact (bounces too) puts it
// back where it stood 3 s later. The falling prop: the player's touch lets it fall, and its first
// floor contact plays its own sound and makes the same two enemies hear it, once in a scene.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathCodecs.h"

class EN_Enemigo;
class EN_EnemigoIlv;
class EN_EnemigoHK;
namespace eng {
class AudioClip;
class AudioSource;
class Rigidbody;
}  // namespace eng

// The fields and put-back routines the two props share.
class PropNoiser : public eng::Component {
public:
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

protected:
    void Start() override;
    void OnTriggerEnter(eng::Collider* otro) override = 0;
    // The main and the second enemy hear a plain noise at the prop, and the trace tells who made it.
    void HacerRuido();
    // Dynamic and falling (true), or held still where it is put (false).
    void Suelto(bool suelto);
    virtual void Devuelto() {}

private:
    eng::Routine volver(float espera);
};

class vasNoiser : public PropNoiser {
public:
    static constexpr float kVolumen = 0.3f;

private:
    void OnTriggerEnter(eng::Collider* otro) override;
    void Devuelto() override;
};

class droppingNoiser : public PropNoiser {
public:
    eng::Ref<eng::AudioSource> audioSource;
    std::shared_ptr<eng::AudioClip> audioClip;

private:
    void OnTriggerEnter(eng::Collider* otro) override;
};

// The entering collider's object when it carries the tag, else null.
eng::SceneObject* ConEtiqueta(const eng::Collider* otro, const std::string& tag);
// A trace record of a noise a scene piece made the enemies hear.
void RegistrarRuido(const eng::Component& fuente, glm::vec3 posicion, const char* tipo);
