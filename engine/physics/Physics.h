// Queries on the physics world of the current world: rays, lines, sphere casts and overlaps,
// plus pair and layer ignores and gravity.
//
// Casts see the poses of this moment (transforms moved since the last step are synchronised
// first); changed collider settings count from the next step or SyncTransforms(). A collider
// that contains the cast's origin is never reported. Trigger colliders are skipped unless the
// query asks for them (or queriesHitTriggers is set and the query uses the global setting). Bad arguments (a zero or
// non-finite direction, a negative distance or radius) give no hit and a warning; without a current world every query
// gives no hit. Cost: one cast is a broadphase walk plus the narrow tests of what it crosses (microseconds). Not
// allowed while the physics world steps (from inside Bullet); allowed in callbacks.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0};   // world space
    glm::vec3 normal{0};  // world space, unit, facing the cast
    float distance = 0;   // metres from the origin along the direction (sphere: of its centre)

    SceneObject* object() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
    const std::string& tag() const;
};

namespace Physics {

constexpr std::uint32_t AllLayers = ~0u;
// Every layer but layer 2 ("Ignore Raycast").
constexpr std::uint32_t DefaultRaycastLayers = ~(1u << 2);
constexpr float Infinity = std::numeric_limits<float>::infinity();

// A mask from layer names of the current project (unknown names are skipped with a warning).
std::uint32_t LayerMask(const std::vector<std::string>& layerNames);
// The same for names written in the call; builds no list.
std::uint32_t LayerMask(std::initializer_list<std::string_view> layerNames);

bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
             std::uint32_t layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance = Infinity,
             std::uint32_t layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
// Every collider along the ray, nearest first, one hit per collider.
std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                                   std::uint32_t layerMask = DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

bool Linecast(const glm::vec3& start, const glm::vec3& end, std::uint32_t layerMask = DefaultRaycastLayers,
              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Linecast(const glm::vec3& start, const glm::vec3& end, RaycastHit& hit,
              std::uint32_t layerMask = DefaultRaycastLayers,
              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<RaycastHit> LinecastAll(const glm::vec3& start, const glm::vec3& end,
                                    std::uint32_t layerMask = DefaultRaycastLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// A sphere of radius swept from origin along direction. Colliders the sphere overlaps at the
// start are not reported.
bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, RaycastHit& hit,
                float maxDistance = Infinity, std::uint32_t layerMask = DefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
std::vector<RaycastHit> SphereCastAll(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                      float maxDistance = Infinity, std::uint32_t layerMask = DefaultRaycastLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// Colliders touching or inside the sphere, in no particular order.
std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, std::uint32_t layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool CheckSphere(const glm::vec3& center, float radius, std::uint32_t layerMask = AllLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

// The pair stops (or starts again) colliding and touching; contacts in progress end with exit
// callbacks. Kept until either collider is destroyed.
void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
bool GetIgnoreCollision(const Collider* a, const Collider* b);
// Overrides the project's layer matrix for this world.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);

// Metres per second squared; default (0, -9.81, 0).
glm::vec3 gravity();
void setGravity(const glm::vec3& g);
// Whether UseGlobal queries see triggers; default false.
bool queriesHitTriggers();
void setQueriesHitTriggers(bool on);
// Pushes settings changed since the last step (sizes, trigger flags, masses...) into the physics
// world now; queries pick up moved transforms by themselves.
void SyncTransforms();

}  // namespace Physics
}  // namespace eng
