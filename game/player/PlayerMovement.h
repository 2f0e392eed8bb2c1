// Moves the second stack's player after every frame: on the ground at a speed chosen by stance,
// boots and baby mode, carried sideways by a river current and held down on slopes; on a ladder
// (or while boosted) in the vertical plane, without gravity. Input comes from the drag stick, or
// from the desktop axes with `pc`. LadderBehaviour is the ladder trigger that switches climbing;
// RiverCurrent the river's, which sets the current.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {
class CharacterController;
class Collider;
}  // namespace eng
class GameInputControllerMobile;

class PlayerMovement : public eng::Component {
public:
    static eng::Ref<PlayerMovement> instance;

    static constexpr float kBabySpeed = 1.6f;  // metres per second
    static constexpr float kStandingSpeed = 3.2f;
    static constexpr float kCrawlingSpeed = 1.6f;
    static constexpr float kBootsSpeed = 5.0f;
    static constexpr float kClimbSpeed = 1.5f;   // times itself: 2.25 m/s at full input
    static constexpr float kStickDeadZone = 15;  // stick units
    static constexpr float kStickSpan = 25;      // stick units from the dead zone to full input

    eng::Ref<GameInputControllerMobile> joystick;
    eng::Ref<eng::Transform> m_Camera;  // placed at the eyes every frame
    glm::vec2 moveAxes{0};              // sideways, forward; this frame's input
    eng::Ref<eng::Transform> eyesPosition;
    float riverForce = 0;  // metres per second along world right; 0: no current
    bool onLadder = false;
    bool usingBoots = false;
    bool pc = false;  // desktop axes instead of the stick
    bool boosted = false;
    float movementSpeed = 2.8f;  // chosen for this frame
    float slopeForce = 0;
    float slopeForceRayLength = 0;
    eng::Ref<eng::CharacterController> bodyController;

    // One movement step over this frame's time.
    void PlayerMove();
    // Straight down from the player, capsule height x 0.5 x slopeForceRayLength long: ground
    // whose normal is not exactly up.
    bool OnSlope() const;
    // One stick axis in stick units to input: a dead zone of 15, full input at 40.
    static float StickInput(float units);

private:
    void Awake() override;
    void LateUpdate() override;
    bool standing() const;
};

// On a ladder's trigger: the current player climbs while its collider is inside.
class LadderBehaviour : public eng::Component {
public:
    void OnTriggerEnter(eng::Collider* other) override { engage(other, true); }
    void OnTriggerStay(eng::Collider* other) override { engage(other, true); }
    void OnTriggerExit(eng::Collider* other) override { engage(other, false); }

private:
    void engage(eng::Collider* other, bool on);
};

// On a river's trigger: while the current player is inside, the current carries it.
class RiverCurrent : public eng::Component {
public:
    float strength = 1.5f;  // metres per second along world right

    void OnTriggerEnter(eng::Collider* other) override { carry(other, strength); }
    void OnTriggerStay(eng::Collider* other) override { carry(other, strength); }
    void OnTriggerExit(eng::Collider* other) override { carry(other, 0); }

private:
    void carry(eng::Collider* other, float force);
};
