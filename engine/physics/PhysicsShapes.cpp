// Collider shapes: the key that tells when a shape must be rebuilt, the Bullet shape of each
// kind, and point containment for the queries.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng::detail {

namespace {

// Metres a convex hull grows beyond its points (Bullet's default of 0.04 shows).
constexpr float kHullMargin = 0.004f;

}  // namespace

// Sizes are taken in world units, so a change of scale alters the key and leads to a rebuild. The
// pose is left out; ShapePose gives that.
ShapeKey ShapeKeyOf(const Collider* c) {
    ShapeKey k;
    k.center = c->center;
    if (auto* cc = dynamic_cast<const CharacterController*>(c)) {
        k.kind = ShapeKind::Controller;
        glm::vec3 a, b;
        cc->worldSegment(a, b);
        // Half the distance between the cap centres: ends 1 m apart give 0.5, and a radius of 0.3
        // then makes a capsule 1.6 m tall.
        k.a = {cc->worldRadius(), glm::length(a - b) * 0.5f, 0};
    } else if (auto* box = dynamic_cast<const BoxCollider*>(c)) {
        k.kind = ShapeKind::Box;
        k.a = box->worldHalfExtents();
    } else if (auto* s = dynamic_cast<const SphereCollider*>(c)) {
        k.kind = ShapeKind::Sphere;
        k.a = {s->worldRadius(), 0, 0};
    } else if (auto* cap = dynamic_cast<const CapsuleCollider*>(c)) {
        k.kind = ShapeKind::Capsule;
        glm::vec3 a, b;
        cap->worldSegment(a, b);
        // The axis number travels as a float in the third component, already clamped, and
        // MakeShape turns it back into an int.
        k.a = {cap->worldRadius(), glm::length(a - b) * 0.5f, float(std::clamp(cap->direction, 0, 2))};
    } else if (auto* m = dynamic_cast<const MeshCollider*>(c)) {
        k.kind = ShapeKind::Mesh;
        k.a = glm::abs(c->transform()->lossyScale());
        k.mesh = m->sharedMesh.get();
        // The version lets a mesh whose content changed behind the same pointer count as a new
        // shape.
        k.meshVersion = m->sharedMesh ? m->sharedMesh->version : 0;
        k.convex = m->convex;
    }
    return k;
}

btTransform ShapePose(const Collider* c) {
    // A controller's capsule stays upright whatever the object's rotation.
    if (dynamic_cast<const CharacterController*>(c)) return toBt(c->worldCenter(), glm::quat(1, 0, 0, 0));
    return toBt(c->worldCenter(), c->transform()->rotation());
}

// key is filled in even when the result is null, so the caller can tell later whether anything
// changed. tris receives the triangle storage that a concave mesh shape points into; it must
// outlive the shape.
std::unique_ptr<btCollisionShape> MakeShape(const Collider* c, bool convexOnly, std::unique_ptr<btTriangleMesh>& tris,
                                            ShapeKey& key) {
    key = ShapeKeyOf(c);
    tris.reset();
    constexpr float kMin = 1e-3f;  // metres: smaller shapes are grown to this
    switch (key.kind) {
        case ShapeKind::Box: {
            btVector3 h = toBt(glm::max(key.a, glm::vec3(kMin)));
            auto s = std::make_unique<btBoxShape>(h);
            // Bullet's box margin lies inside the half extents, so it must stay below the thinnest
            // one: a half height of 0.01 gets a margin of 0.005.
            s->setMargin(std::min(0.04f, 0.5f * std::min(h.x(), std::min(h.y(), h.z()))));
            return s;
        }
        case ShapeKind::Sphere:
            return std::make_unique<btSphereShape>(std::max(key.a.x, kMin));
        case ShapeKind::Capsule: {
            // Bullet's capsule height is the distance between the cap centres, without the caps.
            float r = std::max(key.a.x, kMin), h = 2 * key.a.y;
            int d = int(key.a.z);
            if (d == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (d == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
        case ShapeKind::Controller:
            return std::make_unique<btCapsuleShape>(std::max(key.a.x, kMin), 2 * key.a.y);
        case ShapeKind::Mesh: {
            auto* mc = static_cast<const MeshCollider*>(c);
            if (!mc->sharedMesh || mc->sharedMesh->triangleCount() == 0) return nullptr;
            const Mesh& m = *mc->sharedMesh;
            glm::vec3 scale = key.a;
            if (convexOnly || mc->convex) {
                auto hull = std::make_unique<btConvexHullShape>();
                // The false puts off the bounding box update, which recalcLocalAabb does once
                // after the last point.
                for (const auto& v : m.vertices) hull->addPoint(toBt(v * scale), false);
                hull->optimizeConvexHull();
                hull->setMargin(kHullMargin);  // Bullet grows hulls by their margin: keep it thin
                hull->recalcLocalAabb();
                return hull;
            }
            tris = std::make_unique<btTriangleMesh>(true, false);
            const auto n = m.vertices.size();
            size_t bad = 0;
            // Leftover indices that do not fill a triangle are ignored: 7 indices give 2
            // triangles.
            for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
                std::uint32_t a = m.indices[i], b = m.indices[i + 1], cc = m.indices[i + 2];
                if (a >= n || b >= n || cc >= n) {
                    ++bad;
                    continue;
                }
                tris->addTriangle(toBt(m.vertices[a] * scale), toBt(m.vertices[b] * scale),
                                  toBt(m.vertices[cc] * scale));
            }
            if (bad)
                Log::Error(pathOf(c), ": mesh '", m.path, "' has ", bad,
                           " triangle(s) with vertex indices out of range; skipped");
            // If no triangle was usable, the result is the same as for an empty mesh.
            if (tris->getNumTriangles() == 0) {
                tris.reset();
                return nullptr;
            }
            return std::make_unique<btBvhTriangleMeshShape>(tris.get(), true);
        }
        case ShapeKind::None:
            break;
    }
    return nullptr;
}

bool PhysicsImpl::pointInsideConvex(const WorldTriangles& t, const glm::vec3& p) {
    // Fewer than four triangles cannot enclose a volume.
    if (t.indices.size() < 12) return false;
    for (size_t i = 0; i + 2 < t.indices.size(); i += 3) {
        const glm::vec3& a = t.vertices[t.indices[i]];
        // Counter-clockwise winding seen from outside makes this normal point outwards, so a
        // positive distance below means p is outside that face.
        glm::vec3 n = glm::cross(t.vertices[t.indices[i + 1]] - a, t.vertices[t.indices[i + 2]] - a);
        float len = glm::length(n);
        // A triangle without area has no usable normal and says nothing about the side.
        if (len < 1e-12f) continue;
        // The 1e-5 m tolerance lets points on the surface count as inside.
        if (glm::dot(n / len, p - a) > 1e-5f) return false;
    }
    return true;
}

bool PhysicsImpl::containsPoint(const Collider* c, const glm::vec3& p) const {
    if (auto* mc = dynamic_cast<const MeshCollider*>(c)) {
        // An open or concave mesh is a surface (room walls): it contains nothing.
        if (!mc->convex && !mc->attachedRigidbody()) return false;
        return pointInsideConvex(mc->worldTriangles(), p);
    }
    // Inside means that ClosestPoint returns exactly the same coordinates; there is no tolerance
    // here.
    return c->ClosestPoint(p) == p;
}

}  // namespace eng::detail
