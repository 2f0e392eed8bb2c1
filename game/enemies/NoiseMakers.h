// Scene pieces through which the house calls the enemies, and the enemies' presence raises scene
// events: the guard that puts a vase back when the player walks in front of it, the doll that
// sometimes calls the main enemy to where the player stood, the invoker that scene events use to
// make the first two enemies hear a place, and the zone that raises an event when the main enemy
// walks in.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class EN_Enemigo;
class EN_EnemigoIlv;
class vasNoiser;
namespace eng {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace eng

class CameraDetector : public eng::Component {
public:
    static constexpr float kDescanso = 5.0f;  // seconds the guard rests after putting the vase back

    eng::Event onCameradetect;
    bool detecting = true;
    eng::Ref<vasNoiser> vas;

    eng::Routine waiir();

private:
    void OnTriggerEnter(eng::Collider* otro) override;
};

class MC_Muñeco : public eng::Component {
public:
    static constexpr int kUmbral = 25;             // a draw of 0..99 at or below this reacts (26 in 100)
    static constexpr float kEsperaAlerta = 0.75f;  // seconds from the reaction to the enemy hearing it

    eng::Ref<EN_Enemigo> enemigo;
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::AudioSource> audioSource;
    std::shared_ptr<eng::AudioClip> sonido;
    std::string estadoReaccion = "React";  // the doll animator's reaction state
    eng::RoutineHandle alertaCorrutina;

    eng::Routine AlertarEnemigo(glm::vec3 posicion);

private:
    void OnTriggerEnter(eng::Collider* otro) override;
};

class EnemyInvoker : public eng::Component {
public:
    eng::Ref<EN_Enemigo> enemy;
    eng::Ref<EN_EnemigoIlv> enemyIlv;

    void InvokeIlvVs(eng::SceneObject* transformA);

private:
    void Start() override;
};

class TrigEvenFORENEMY : public eng::Component {
public:
    eng::Event eventColli;

private:
    void OnTriggerEnter(eng::Collider* otro) override;
};
