// What a contact callback receives: the other collider, its object, body and tag, the contact
// points and the relative velocity of the two bodies.
//
// The pointers are valid for the duration of the callback only; keep a Ref to hold on to the
// other object across frames.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace eng {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
    glm::vec3 point{0};   // world space, on the surface of the other collider
    glm::vec3 normal{0};  // world space, pointing from the other collider toward this one
    float separation = 0; // metres; negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body, if any
    glm::vec3 relativeVelocity{0};     // metres per second: other body's velocity minus ours
    glm::vec3 impulse{0};              // total impulse applied at the contacts, newton seconds
    std::vector<ContactPoint> contacts;  // empty for an exit

    SceneObject* object() const;       // the other collider's object
    Transform* transform() const;
    const std::string& tag() const;    // the other object's tag ("" with no collider)
};

}  // namespace eng
