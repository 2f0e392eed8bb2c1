// Inside the physics module only: the Bullet shape of each kind of collider.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <glm/glm.hpp>
#include <memory>

#include "engine/physics/Collider.h"

namespace eng::detail {

enum class ShapeKind { None, Box, Sphere, Capsule, Mesh, Controller };

// World-space shape description of a collider; a change means the Bullet shape is rebuilt.
struct ShapeKey {
    ShapeKind kind = ShapeKind::None;
    glm::vec3 a{0};       // box half extents; sphere/capsule radius, half segment, axis
    glm::vec3 center{0};  // the collider's local centre (moves the shape, not the transform)
    const Mesh* mesh = nullptr;
    unsigned meshVersion = 0;
    bool convex = false;
    bool operator==(const ShapeKey&) const = default;
};

// The key of a collider's shape as it is now.
ShapeKey ShapeKeyOf(const Collider* c);

// A capsule (a sphere with halfSegment 0) as world triangles, counter-clockwise from outside.
void AppendCapsuleTriangles(WorldTriangles& out, const glm::vec3& centre, const glm::vec3& axis, float radius,
                            float halfSegment);

// Builds the Bullet shape of a collider (null when it has none, e.g. an empty mesh).
std::unique_ptr<btCollisionShape> MakeShape(const Collider* c, bool convexOnly, std::unique_ptr<btTriangleMesh>& tris,
                                            ShapeKey& key);
// The pose of a collider's shape in world space (centre and rotation).
btTransform ShapePose(const Collider* c);

}  // namespace eng::detail
