// On the player's body: loose physics objects that the character controller walks into are
// pushed away from the body, level, by an impulse at the body's position.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/CharacterController.h"

class ObstacleRidgidbodyController : public eng::Component, public eng::ControllerHitReceiver {
public:
    static constexpr float kLargoMinimo = 1e-5f;  // a shorter level offset pushes nothing

    float forceMagnitude = 1;  // newton seconds of each touch

    void OnControllerColliderHit(const eng::ControllerColliderHit& hit) override;
};
