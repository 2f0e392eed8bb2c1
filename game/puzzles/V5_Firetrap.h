// The player's fire traps: once the ability is picked up, the spawner places a trap at its own
// pose (at most 3 alive, a recharge between placements); a placed trap burns the first enemy that
// walks in, not knocked out already, and knocks it out; 7 s later the trap is gone and uncounted.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace eng {
class Animator;
class Button;
class Image;
}  // namespace eng
class EN_Enemigo;
class EN_EnemigoIlv;
class EN_EnemigoHK;
class V5_FiretrapSpawner;
class FP_Input;

class V5_Firetrap : public eng::Component {
public:
    static constexpr float kAntesDelFuego = 1.0f, kFuego = 6.0f;  // seconds
    static constexpr const char* kArder = "Burn";

    eng::Ref<eng::Animator> TrapAnimator;
    eng::Ref<EN_Enemigo> enemigo;
    eng::Ref<EN_EnemigoIlv> enemigoIlv;
    eng::Ref<EN_EnemigoHK> enemigoHK;
    eng::Ref<V5_FiretrapSpawner> ftrspwnr;
    bool used = false;

    eng::Routine waitAudio();

private:
    void Start() override;
    void OnTriggerEnter(eng::Collider* otro) override;
};

class V5_FiretrapSpawner : public eng::Component {
public:
    static constexpr int kMaximo = 3;
    static constexpr float kVolumen = 0.3f;

    eng::Ref<eng::SceneObject> fireTrap;
    bool Recharge = false;
    eng::Ref<eng::Image> imageRechargeButSpawnFireTrap;
    float Speed = 0;  // fill per second
    eng::Ref<eng::Button> buttonFireTRap;
    int firetrapsamount = 0;
    std::string observacion;   // 3 traps alive
    std::string observacion1;  // still recharging
    bool pickedUp = false;

    void pickUp() { pickedUp = true; }
    void SpawnFireTrap();

private:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    float llenado() const;

    eng::Ref<FP_Input> entrada_;
};
