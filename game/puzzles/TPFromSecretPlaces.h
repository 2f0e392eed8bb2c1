// Gliders that pull the player out of places the player must not stay in: a message, then the
// player's body glides to a point for a short time with its character controller off.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace eng {
class CharacterController;
class Transform;
}  // namespace eng
class FP_Controller;

// The glide's two ends, which the pool cover's carrying shares: the body off its controller with
// lerpTp set (and the glide recorded), then on again.
void EmpezarDeslizamiento(const eng::Component& quien, eng::CharacterController* cc, bool& lerpTp,
                          const eng::Transform* jugador, const eng::Transform* punto, float segundos);
void TerminarDeslizamiento(eng::CharacterController* cc, bool& lerpTp);
// One physics step of it: the player a share (0..1) of the way and of the turn toward the point.
void PasoDeslizamiento(eng::Transform* jugador, const eng::Transform* punto, float parte);

class TPFromSecretPlaces : public eng::Component {
public:
    static constexpr float kGlide = 0.2f;  // seconds

    eng::Ref<eng::Transform> Player_;  // the player's root
    eng::Ref<eng::Transform> Head;     // kept for the scene files; nothing reads it
    eng::Ref<eng::Transform> point1;   // where the player is taken
    eng::Ref<eng::CharacterController> player;
    eng::Ref<FP_Controller> playerCon;  // kept for the scene files; nothing reads it
    bool lerpTp = false;
    std::string SpecialInfo;
    float speedTransform = 0.2f;  // share of the remaining way per physics step

    eng::Routine PlayerTp();

    void OnTriggerEnter(eng::Collider* otro) override;

protected:
    virtual float duracion() const { return kGlide; }
    virtual void paso() {}

private:
    void FixedUpdate() override;
};

// The same glide, as long as timeStop, crouching the player's body while it lasts.
class LerpTpBrenmoor : public TPFromSecretPlaces {
public:
    float timeStop = 0.2f;  // seconds

protected:
    float duracion() const override { return timeStop; }
    void paso() override;
};
