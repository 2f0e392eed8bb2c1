// Rigid bodies: a simulated (dynamic) or script-moved (kinematic) body made of the colliders on
// its object and its children (down to the next rigid body).
//
// Dynamic bodies write their pose to the transform after each step; kinematic bodies follow
// their transform; setting the transform of either teleports it. Settings are plain fields and
// take effect at the next physics step; velocities, forces and sleep act at once when the body
// is in the physics world (after OnEnable), and are kept until it is otherwise.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Flags.h"
#include "engine/core/Component.h"

namespace eng {

namespace detail {
struct BodySlot;
class PhysicsImpl;
}  // namespace detail
class PhysicsWorld;

// Bit flags; scene files write a number, a name or a list of names.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
ENG_FLAGS(RigidbodyConstraints)

template <>
struct Codec<RigidbodyConstraints> {
    static void read(RigidbodyConstraints& o, const json& j, LoadContext& c);
    static json write(const RigidbodyConstraints& v, SaveContext& s);
};

// Discrete: fast, may tunnel through thin walls. The continuous modes sweep fast bodies made of
// one collider (a body of several colliders is tested discretely).
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

// Force: newtons, applied over the step. Acceleration: m/s^2, ignores mass.
// Impulse: newton seconds, at once. VelocityChange: m/s, at once, ignores mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
public:
    float mass = 1.0f;         // kilograms, > 0
    float drag = 0.0f;         // linear damping per second, >= 0
    float angularDrag = 0.05f; // angular damping per second, >= 0
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    ~Rigidbody() override;

    // Metres per second, world space. Setting it on a kinematic body has no effect.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    // Radians per second, world space.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);

    // Pose of the body (the transform's pose after the last step or teleport).
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Kinematic bodies: moved to this pose during the next step, pushing dynamic bodies.
    // Dynamic bodies: teleported.
    void MovePosition(const glm::vec3& p);
    void MoveRotation(const glm::quat& r);

    void AddForce(const glm::vec3& f, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& f, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& f, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& t, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // World position of the centre of mass.
    glm::vec3 worldCenterOfMass() const;

private:
    friend class PhysicsWorld;
    friend struct detail::BodySlot;
    friend class detail::PhysicsImpl;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    detail::BodySlot* slot_ = nullptr;  // owned by the physics world
    // Kept while the body is out of the world.
    glm::vec3 pendingVelocity_{0}, pendingAngular_{0};
};

}  // namespace eng
