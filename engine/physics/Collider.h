// Colliders: box, sphere, capsule and triangle mesh shapes attached to scene objects.
//
// A collider without a rigid body on its object or a parent is static: it lives in the physics
// world as a fixed object and follows its transform when the transform is moved (a teleport).
// With a rigid body above it, it is part of that body's shape. Fields are plain settings
// (the scene file writes them); changes made at run time take effect at the next physics step
// (or Physics::SyncTransforms()); moved transforms are seen at once. Scale: the object's lossy scale multiplies sizes (spheres and capsules use the
// largest relevant axis).
//
// World-space geometry (bounds, shape parameters, triangles) is computed from the transform and
// works without a physics world: the navigation baker reads it.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"

namespace eng {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct ColliderSlot;
class PhysicsImpl;
}  // namespace detail

// Triangles in world space, counter-clockwise seen from outside.
struct WorldTriangles {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
};

class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0};  // local offset of the shape, metres

    ~Collider() override;

    // The rigid body this collider belongs to (its own object or the nearest parent), or null
    // for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space axis-aligned box around the shape.
    Bounds bounds() const;
    // The shape as world-space triangles (spheres and capsules tessellated), appended to out.
    virtual void AppendWorldTriangles(WorldTriangles& out) const = 0;
    WorldTriangles worldTriangles() const;
    // World position of center.
    glm::vec3 worldCenter() const;
    // The point of the shape nearest to p (p itself when inside); world space.
    glm::vec3 ClosestPoint(const glm::vec3& p) const;
    // Solid scenery: active and enabled, not a trigger, no rigid body, not a character
    // controller. What a navigation bake should read.
    bool isStaticGeometry() const;

protected:
    Collider() = default;
    // Local-space box of the shape (before the object's transform), for bounds().
    virtual Bounds localBounds() const = 0;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend struct detail::ColliderSlot;
    friend class detail::PhysicsImpl;
    detail::ColliderSlot* slot_ = nullptr;  // owned by the physics world
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1};  // metres, full extents before scale

    void AppendWorldTriangles(WorldTriangles& out) const override;
    // Half extents after scale, and the box's world rotation.
    glm::vec3 worldHalfExtents() const;
    glm::quat worldRotation() const;

protected:
    Bounds localBounds() const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // metres before scale

    void AppendWorldTriangles(WorldTriangles& out) const override;
    float worldRadius() const;

protected:
    Bounds localBounds() const override;
};

// direction: 0 = X, 1 = Y, 2 = Z axis of the object.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;  // metres before scale
    float height = 2.0f;  // total, end cap to end cap; at least 2 * radius is used
    int direction = 1;

    void AppendWorldTriangles(WorldTriangles& out) const override;
    float worldRadius() const;
    // Centres of the two end spheres in world space.
    void worldSegment(glm::vec3& a, glm::vec3& b) const;

protected:
    Bounds localBounds() const override;
};

// A triangle mesh (a content path or "primitive:<name>"). Static mesh colliders collide as
// triangles; under a rigid body (or with convex set) the mesh's convex hull is used.
class MeshCollider : public Collider {
public:
    std::shared_ptr<Mesh> sharedMesh;
    bool convex = false;

    void AppendWorldTriangles(WorldTriangles& out) const override;

protected:
    Bounds localBounds() const override;
};

}  // namespace eng
