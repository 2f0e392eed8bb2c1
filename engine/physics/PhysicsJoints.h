// Inside the physics module only: the Bullet constraint behind a joint.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/physics/Joints.h"
#include "engine/physics/Rigidbody.h"

namespace eng::detail {

class PhysicsImpl;

struct JointSlot {
    PhysicsImpl* impl = nullptr;
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    Rigidbody* a = nullptr;
    Rigidbody* b = nullptr;
    btRigidBody* builtA = nullptr;
    btRigidBody* builtB = nullptr;
    // Anchors, axes, collision and break limits (a character joint's swing axis last); limits and
    // motor. Fixed arrays, compared every step without allocating.
    using Frame = std::array<float, 15>;
    using Drive = std::array<float, 8>;
    Frame config{};           // settings the constraint was built from
    Drive drive{};            // limits and motor as last applied
    glm::vec3 autoAnchor{0};  // connected anchor computed at creation
    bool autoDone = false;
    bool warnedNoBody = false;
};

}  // namespace eng::detail
