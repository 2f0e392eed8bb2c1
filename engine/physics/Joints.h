// Joints between a rigid body (on the joint's object) and a connected body, or the world when
// connectedBody is empty. Joints can be added and destroyed at run time; the constraint is made
// at the next physics step once both bodies are in the world, and remade when connectedBody,
// anchors or limits change.
//
// Anchors are in the local space of each body's object. With autoConfigureConnectedAnchor the
// connected anchor is computed so the joint starts at rest (the current relative pose).
#pragma once

#include <glm/glm.hpp>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct JointSlot;
class PhysicsImpl;
}  // namespace detail

struct JointLimits {
    float min = 0;  // degrees
    float max = 0;  // degrees
    float bounciness = 0;  // [0, 1]: share of the speed kept when bouncing off a limit
};

struct JointMotor {
    float targetVelocity = 0;  // degrees per second
    float force = 0;           // newton metres, maximum
    bool freeSpin = false;     // drives up to targetVelocity but never brakes
};

struct SoftJointLimit {
    float limit = 0;  // degrees
    float bounciness = 0;  // [0, 1]
};

class Joint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    glm::vec3 anchor{0};           // local to this object
    glm::vec3 axis{1, 0, 0};       // local to this object
    glm::vec3 connectedAnchor{0};  // local to the connected body's object (world with none)
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;  // the two bodies collide with each other
    // Newtons and newton metres; the largest float (the default) never breaks.
    float breakForce = std::numeric_limits<float>::max();
    float breakTorque = std::numeric_limits<float>::max();

    ~Joint() override;
    // False once broken by breakForce/breakTorque (the component is then destroyed).
    bool isBroken() const { return broken_; }

protected:
    Joint() = default;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend struct detail::JointSlot;
    friend class detail::PhysicsImpl;
    detail::JointSlot* slot_ = nullptr;  // owned by the physics world
    bool broken_ = false;
};

class FixedJoint : public Joint {};

// Turns about axis. angle() is degrees from the rest pose.
class HingeJoint : public Joint {
public:
    bool useLimits = false;
    JointLimits limits;
    bool useMotor = false;
    JointMotor motor;

    float angle() const;
    float velocity() const;  // degrees per second
};

// Pulls the anchors together like a damped spring once they are farther apart than
// maxDistance (and pushes once nearer than minDistance).
class SpringJoint : public Joint {
public:
    float spring = 10.0f;   // newtons per metre
    float damper = 0.2f;    // newton seconds per metre
    float minDistance = 0;  // metres
    float maxDistance = 0;  // metres
    float tolerance = 0.025f;  // metres outside [min, max] the spring lets pass without force

    // Distance between the two anchors in world space now.
    float currentDistance() const;
};

// Ragdoll joints: twist about axis, swing about swingAxis and the third axis.
class CharacterJoint : public Joint {
public:
    glm::vec3 swingAxis{0, 1, 0};
    SoftJointLimit lowTwistLimit{-20, 0};
    SoftJointLimit highTwistLimit{70, 0};
    SoftJointLimit swing1Limit{40, 0};
    SoftJointLimit swing2Limit{40, 0};
};

}  // namespace eng
