// The character controller: a capsule moved by script with collide-and-slide, climbing steps up
// to stepOffset and slopes up to slopeLimit. It is not simulated: gravity is applied only by
// SimpleMove, and rigid bodies are not pushed (the hit callback can push them).
//
// It is a collider: triggers see it, casts hit it, dynamic bodies bounce off it, and a pair can
// be told to ignore it. A switched-off controller collides with nothing, and Move on it does
// nothing. Moving the transform of an enabled controller teleports it.
// Cost: a Move is a few convex sweeps (about 3 per slide iteration, at most 4 iterations).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Flags.h"
#include "engine/physics/Collider.h"

namespace eng {

class CharacterController;
class Rigidbody;

// Bit flags returned by Move.
enum class CollisionFlags : std::uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
ENG_FLAGS(CollisionFlags)

// One touch during a Move. Pointers are valid during the callback only.
struct ControllerColliderHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the hit collider's body, if any
    glm::vec3 point{0};              // world space
    glm::vec3 normal{0};             // world space, away from the hit surface
    glm::vec3 moveDirection{0};      // unit direction of the motion that touched it
    float moveLength = 0;            // metres that motion travelled before it touched
    SceneObject* object() const;
    Transform* transform() const;
    const std::string& tag() const;
};

// Components of the controller's object that implement this receive each hit of a Move, after
// the sweeps of that Move are done and before Move returns.
class ControllerHitReceiver {
public:
    virtual ~ControllerHitReceiver() = default;
    virtual void OnControllerColliderHit(const ControllerColliderHit& hit) = 0;
};

class CharacterController : public Collider {
public:
    float height = 2.0f;             // metres, end cap to end cap (at least 2 * radius is used)
    float radius = 0.5f;             // metres
    float slopeLimit = 45.0f;        // degrees: steeper ground is a wall
    float stepOffset = 0.3f;         // metres: ledges up to this height are climbed
    float skinWidth = 0.08f;         // metres kept between the capsule and what it touches
    float minMoveDistance = 0.001f;  // metres: shorter moves are skipped

    // Moves by motion (world metres) with collide-and-slide. Returns where it touched.
    CollisionFlags Move(const glm::vec3& motion);
    // Moves at speed (metres per second; y is ignored) over the frame time with gravity.
    // Returns isGrounded.
    bool SimpleMove(const glm::vec3& speed);

    bool isGrounded() const { return grounded_; }
    CollisionFlags collisionFlags() const { return flags_; }
    // Metres per second of the last Move (actual displacement over the frame time).
    glm::vec3 velocity() const { return velocity_; }

    void AppendWorldTriangles(WorldTriangles& out) const override;
    float worldRadius() const;
    float worldHeight() const;
    // Centres of the end spheres in world space.
    void worldSegment(glm::vec3& a, glm::vec3& b) const;

protected:
    Bounds localBounds() const override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    bool grounded_ = false;
    CollisionFlags flags_ = CollisionFlags::None;
    glm::vec3 velocity_{0};
    std::vector<ControllerColliderHit> hitStorage_;  // a move's hits, storage kept between moves
    float fallSpeed_ = 0;                            // SimpleMove's accumulated gravity, metres per second downward
    bool warnedDisabled_ = false;
};

}  // namespace eng
