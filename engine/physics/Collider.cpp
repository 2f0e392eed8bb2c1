/*
 * Works out the world-space shape of colliders: their size under the object's scale, bounding
 * boxes, closest points and triangle lists. Box, sphere, capsule and mesh supply their own
 * measures or triangles, while bounds and ClosestPoint in the base class choose a formula by type
 * and fall back on the triangles. Enabling a collider adds it to the physics world; disabling or
 * destroying it takes it out through slot_. The simple shapes use absolute sizes and scales, so
 * negative values act as positive ones.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsInternal.h"

namespace eng {

namespace {

glm::vec3 absScale(const Transform* t) { return glm::abs(t->lossyScale()); }

float maxOf(const glm::vec3& v) { return std::max(v.x, std::max(v.y, v.z)); }

glm::vec3 axisVector(int direction) {
    glm::vec3 a(0);
    // Directions 0, 1 and 2 are x, y and z. Other values are clamped, so 7 acts as z and never
    // indexes past the vector.
    a[std::clamp(direction, 0, 2)] = 1;
    return a;
}

glm::vec3 closestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // The ends coincide for a sphere or a capsule with no straight part; returning a avoids
    // dividing by zero.
    if (len2 <= 1e-12f) return a;
    // Clamping keeps the result between the ends: for a (0, 0, 0), b (2, 0, 0) and p (3, 1, 0) the
    // raw value is 1.5, so b is returned.
    float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Closest point on a triangle (Ericson, Real-Time Collision Detection, 5.1.5).
glm::vec3 closestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // Tests in turn whether p lies nearest to a corner or an edge, and treats what remains as
    // lying over the face. The dot products are shared between the tests, so their order matters.
    glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    glm::vec3 bp = p - b;
    float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    float vc = d1 * d4 - d3 * d2;
    // Outside edge ab and between its ends. For a (0, 0, 0), b (2, 0, 0), c (0, 2, 0) and p (1,
    // -1, 0), d1 is 2, d3 is -2 and vc is -8, which gives the middle of the edge, (1, 0, 0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    glm::vec3 cp = p - c;
    float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Over the face: va, vb and vc divided by their sum are the weights of the corners, which
    // projects p onto the triangle.
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Appends a triangle of a convex shape around centre, wound counter-clockwise from outside.
void addOutward(WorldTriangles& out, std::uint32_t i0, std::uint32_t i1, std::uint32_t i2, const glm::vec3& inside) {
    const auto& v = out.vertices;
    // The cross product points to the side from which the corners run counter-clockwise. If that
    // is the side of the inner point, swapping two corners turns the triangle round, so callers
    // need not care about their order.
    glm::vec3 n = glm::cross(v[i1] - v[i0], v[i2] - v[i0]);
    glm::vec3 mid = (v[i0] + v[i1] + v[i2]) / 3.0f;
    if (glm::dot(n, mid - inside) < 0) std::swap(i1, i2);
    out.indices.insert(out.indices.end(), {i0, i1, i2});
}

// A capsule (a sphere when halfSegment is 0) as rings of vertices from one pole to the other.
void appendCapsule(WorldTriangles& out, const glm::vec3& centre, const glm::vec3& axis, float radius,
                   float halfSegment) {
    constexpr int kSlices = 12, kHalfStacks = 4;
    // The helper must not be parallel to the axis, or the cross product would vanish and could not
    // be normalized. A y axis therefore takes x as its helper.
    glm::vec3 side = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 u = glm::normalize(glm::cross(axis, side));
    glm::vec3 w = glm::cross(axis, u);
    // The list may already hold other shapes, so every index counts from its present end.
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.push_back(centre + axis * (halfSegment + radius));
    std::vector<std::uint32_t> ringStart;
    for (int half = 0; half < 2; ++half) {
        // A sphere has one equator; a capsule has one at each end of its segment.
        int first = half == 0 ? 1 : (halfSegment > 1e-6f ? 0 : 1);
        // The first half makes rings 1 to 4, the fourth being the equator. The second half goes
        // from 0 or 1 to 3 and leaves its pole to a single vertex. That is 7 rings for a sphere
        // and 8 for a capsule.
        for (int k = first; k <= kHalfStacks - (half == 1 ? 1 : 0); ++k) {
            // The angle from the first pole: 22.5 degrees for ring 1 of the first half, 112.5 for
            // ring 1 of the second. Past 90 degrees the cosine is negative, which carries the ring
            // beyond its cap centre.
            float theta = glm::half_pi<float>() * (half == 0 ? float(k) / kHalfStacks : 1.0f + float(k) / kHalfStacks);
            glm::vec3 ringCentre = centre + axis * (radius * std::cos(theta) + (half == 0 ? halfSegment : -halfSegment));
            float rr = radius * std::sin(theta);
            ringStart.push_back(static_cast<std::uint32_t>(out.vertices.size()));
            for (int s = 0; s < kSlices; ++s) {
                float phi = glm::two_pi<float>() * float(s) / kSlices;
                out.vertices.push_back(ringCentre + (u * std::cos(phi) + w * std::sin(phi)) * rr);
            }
        }
    }
    const auto bottom = static_cast<std::uint32_t>(out.vertices.size());
    out.vertices.push_back(centre - axis * (halfSegment + radius));
    for (int s = 0; s < kSlices; ++s) {
        // The last slice joins the first again, so no seam vertices are needed.
        std::uint32_t s1 = (s + 1) % kSlices;
        // Fans close both ends: each pole is joined to the ring next to it.
        addOutward(out, base, ringStart.front() + s, ringStart.front() + s1, centre);
        addOutward(out, bottom, ringStart.back() + s, ringStart.back() + s1, centre);
    }
    // Each pair of neighbouring rings becomes a band of two triangles per slice. For a capsule the
    // band between its two equators is the straight side.
    for (size_t r = 0; r + 1 < ringStart.size(); ++r)
        for (int s = 0; s < kSlices; ++s) {
            std::uint32_t s1 = (s + 1) % kSlices;
            std::uint32_t a = ringStart[r] + s, b = ringStart[r] + s1, c = ringStart[r + 1] + s, d = ringStart[r + 1] + s1;
            addOutward(out, a, c, d, centre);
            addOutward(out, a, d, b, centre);
        }
}

}  // namespace

// The axis must have unit length, since it is multiplied directly by the radius and the half
// segment.
void detail::AppendCapsuleTriangles(WorldTriangles& out, const glm::vec3& centre, const glm::vec3& axis, float radius,
                                    float halfSegment) {
    appendCapsule(out, centre, axis, radius, halfSegment);
}

namespace {

Bounds boundsOfPoints(const std::vector<glm::vec3>& pts) {
    Bounds b;
    if (pts.empty()) return b;
    // Starting from the first point rather than from zero keeps the origin out of the box when the
    // points lie far from it.
    b.min = b.max = pts[0];
    for (const auto& p : pts) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

}  // namespace

// ---- Collider ---------------------------------------------------------------------------------
Collider::~Collider() {
    if (slot_) slot_->impl->removeCollider(this, false);
}

void Collider::OnEnable() { world().system<PhysicsWorld>().impl().addCollider(this); }
void Collider::OnDisable() {
    if (slot_) slot_->impl->removeCollider(this);
}
void Collider::OnDestroy() {
    if (slot_) slot_->impl->removeCollider(this);
    // findSystem may give null, so a collider can be destroyed when the world has no physics
    // system.
    if (auto* pw = world().findSystem<PhysicsWorld>()) pw->impl().forget(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // A controller moves by its own sweeps and never counts as part of a body, not even on an
    // object that has one.
    if (dynamic_cast<const CharacterController*>(this)) return nullptr;
    return detail::PhysicsImpl::findBody(this);
}

glm::vec3 Collider::worldCenter() const { return transform()->TransformPoint(center); }

bool Collider::isStaticGeometry() const {
    // A controller also reports no attached body, so without its own test here it would pass for
    // static geometry.
    return isActiveAndEnabled() && !isTrigger && !dynamic_cast<const CharacterController*>(this) &&
           attachedRigidbody() == nullptr;
}

WorldTriangles Collider::worldTriangles() const {
    WorldTriangles t;
    AppendWorldTriangles(t);
    return t;
}

Bounds Collider::bounds() const {
    if (auto* box = dynamic_cast<const BoxCollider*>(this)) {
        glm::vec3 h = box->worldHalfExtents();
        glm::mat3 r = glm::mat3_cast(box->worldRotation());
        // The columns of r are the box's axes; adding their absolute values, each scaled by its
        // half extent, gives the tightest box along the world axes. A cube of half extent 1 turned
        // 45 degrees about y reaches 1.414 in x and z.
        glm::vec3 ext = glm::abs(r[0]) * h.x + glm::abs(r[1]) * h.y + glm::abs(r[2]) * h.z;
        glm::vec3 c = worldCenter();
        return {c - ext, c + ext};
    }
    if (auto* s = dynamic_cast<const SphereCollider*>(this)) {
        glm::vec3 c = worldCenter();
        float r = s->worldRadius();
        return {c - glm::vec3(r), c + glm::vec3(r)};
    }
    glm::vec3 a, b;
    float r = 0;
    if (auto* cap = dynamic_cast<const CapsuleCollider*>(this)) {
        cap->worldSegment(a, b);
        r = cap->worldRadius();
    } else if (auto* cc = dynamic_cast<const CharacterController*>(this)) {
        cc->worldSegment(a, b);
        r = cc->worldRadius();
    } else {
        // A mesh has no short formula: all its vertices are transformed on each call, so the cost
        // grows with the mesh.
        return boundsOfPoints(worldTriangles().vertices);
    }
    // The box around the two end centres, widened by the radius on all sides, encloses both caps
    // and the side between them.
    return {glm::min(a, b) - glm::vec3(r), glm::max(a, b) + glm::vec3(r)};
}

glm::vec3 Collider::ClosestPoint(const glm::vec3& p) const {
    if (auto* box = dynamic_cast<const BoxCollider*>(this)) {
        glm::quat q = box->worldRotation();
        glm::vec3 c = worldCenter(), h = box->worldHalfExtents();
        glm::vec3 local = glm::inverse(q) * (p - c);
        // Clamped in the box's own frame: with half extents of 1, local (3, 0.5, 0) becomes (1,
        // 0.5, 0). A point inside is left as it is and comes back as itself.
        return c + q * glm::clamp(local, -h, h);
    }
    auto roundSegment = [&](const glm::vec3& a, const glm::vec3& b, float r) {
        glm::vec3 q = closestOnSegment(p, a, b);
        glm::vec3 d = p - q;
        float len = glm::length(d);
        // A point inside is its own answer. The test also catches a point exactly on the segment,
        // where the division below would be by zero.
        if (len <= r) return p;
        return q + d * (r / len);
    };
    if (auto* s = dynamic_cast<const SphereCollider*>(this)) {
        glm::vec3 c = worldCenter();
        // A sphere is a segment whose ends are the same point.
        return roundSegment(c, c, s->worldRadius());
    }
    glm::vec3 a, b;
    if (auto* cap = dynamic_cast<const CapsuleCollider*>(this)) {
        cap->worldSegment(a, b);
        return roundSegment(a, b, cap->worldRadius());
    }
    if (auto* cc = dynamic_cast<const CharacterController*>(this)) {
        cc->worldSegment(a, b);
        return roundSegment(a, b, cc->worldRadius());
    }
    auto* mc = dynamic_cast<const MeshCollider*>(this);
    WorldTriangles t = worldTriangles();
    // With no triangles there is no surface to search, so the centre stands in for the answer.
    if (t.indices.empty()) return worldCenter();
    // Only a convex mesh is treated as solid. For other meshes a point inside is still moved to
    // the nearest surface.
    if (mc && mc->convex && detail::PhysicsImpl::pointInsideConvex(t, p)) return p;
    glm::vec3 best = t.vertices[t.indices[0]];
    float bestD = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 2 < t.indices.size(); i += 3) {
        glm::vec3 q = closestOnTriangle(p, t.vertices[t.indices[i]], t.vertices[t.indices[i + 1]],
                                        t.vertices[t.indices[i + 2]]);
        // Squared distances order the candidates just as well and save a square root per triangle.
        float d = glm::dot(q - p, q - p);
        if (d < bestD) { bestD = d; best = q; }
    }
    return best;
}

// ---- BoxCollider ------------------------------------------------------------------------------
glm::vec3 BoxCollider::worldHalfExtents() const { return glm::abs(size) * absScale(transform()) * 0.5f; }
glm::quat BoxCollider::worldRotation() const { return transform()->rotation(); }
Bounds BoxCollider::localBounds() const { return {center - glm::abs(size) * 0.5f, center + glm::abs(size) * 0.5f}; }

void BoxCollider::AppendWorldTriangles(WorldTriangles& out) const {
    glm::vec3 c = worldCenter(), h = worldHalfExtents();
    glm::quat q = worldRotation();
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs of x, y and z: corner 5 is (+, -, +). The face table
        // relies on this numbering.
        glm::vec3 s((i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f);
        out.vertices.push_back(c + q * (s * h));
    }
    // Two triangles per face; corners by bit pattern (x = 1, y = 2, z = 4).
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    for (const auto& f : faces) {
        // The four corners of a face go round its edge, so corners 0, 1, 2 and 0, 2, 3 split it
        // along one diagonal. Some faces are listed clockwise; addOutward turns those.
        addOutward(out, base + f[0], base + f[1], base + f[2], c);
        addOutward(out, base + f[0], base + f[2], base + f[3], c);
    }
}

// ---- SphereCollider ---------------------------------------------------------------------------
float SphereCollider::worldRadius() const { return std::abs(radius) * maxOf(absScale(transform())); }
Bounds SphereCollider::localBounds() const {
    float r = std::abs(radius);
    return {center - glm::vec3(r), center + glm::vec3(r)};
}
void SphereCollider::AppendWorldTriangles(WorldTriangles& out) const {
    // A half segment of 0 makes appendCapsule leave out the second equator, which would repeat the
    // first.
    appendCapsule(out, worldCenter(), glm::vec3(0, 1, 0), worldRadius(), 0);
}

// ---- CapsuleCollider --------------------------------------------------------------------------
float CapsuleCollider::worldRadius() const {
    // The scale along the capsule's axis stretches its length; the larger of the other two sets
    // its thickness. Along y, radius 0.5 under scale (2, 5, 3) gives 1.5.
    glm::vec3 s = absScale(transform());
    int d = std::clamp(direction, 0, 2);
    float m = 0;
    for (int i = 0; i < 3; ++i)
        if (i != d) m = std::max(m, s[i]);
    return std::abs(radius) * m;
}

void CapsuleCollider::worldSegment(glm::vec3& a, glm::vec3& b) const {
    int d = std::clamp(direction, 0, 2);
    float r = worldRadius();
    float h = std::abs(height) * absScale(transform())[d];
    // A height smaller than the two caps leaves no straight part: height 2 with radius 1.5 would
    // give -0.5, so it becomes 0 and the shape is a sphere.
    float half = std::max(0.0f, h * 0.5f - r);
    glm::vec3 axis = transform()->rotation() * axisVector(d);
    glm::vec3 c = worldCenter();
    a = c + axis * half;
    b = c - axis * half;
}

Bounds CapsuleCollider::localBounds() const {
    glm::vec3 e(std::abs(radius));
    int d = std::clamp(direction, 0, 2);
    // Unscaled, and along its axis never shorter than the radius, the same lower limit that
    // worldSegment applies.
    e[d] = std::max(std::abs(radius), std::abs(height) * 0.5f);
    return {center - e, center + e};
}

void CapsuleCollider::AppendWorldTriangles(WorldTriangles& out) const {
    glm::vec3 a, b;
    worldSegment(a, b);
    // Taken from the rotation, not from a - b, because the two ends coincide when the capsule is a
    // sphere.
    glm::vec3 axis = transform()->rotation() * axisVector(direction);
    appendCapsule(out, (a + b) * 0.5f, axis, worldRadius(), glm::length(a - b) * 0.5f);
}

// ---- MeshCollider -----------------------------------------------------------------------------
Bounds MeshCollider::localBounds() const {
    // Without a mesh or vertices the bounds shrink to a single point at the centre.
    if (!sharedMesh || sharedMesh->vertices.empty()) return {center, center};
    Bounds b = boundsOfPoints(sharedMesh->vertices);
    return {b.min + center, b.max + center};
}

void MeshCollider::AppendWorldTriangles(WorldTriangles& out) const {
    if (!sharedMesh) return;
    const glm::mat4& m = transform()->localToWorldMatrix();
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    // center is added before the matrix, so it is an offset in the object's own units and is
    // scaled and rotated with the mesh.
    for (const auto& v : sharedMesh->vertices) out.vertices.push_back(glm::vec3(m * glm::vec4(v + center, 1.0f)));
    // The mesh's own count, because its indices are checked before base shifts them to their place
    // in the shared list.
    const auto n = static_cast<std::uint32_t>(sharedMesh->vertices.size());
    // One or two indices left over at the end do not form a triangle and are passed over.
    for (size_t i = 0; i + 2 < sharedMesh->indices.size(); i += 3) {
        std::uint32_t a = sharedMesh->indices[i], b = sharedMesh->indices[i + 1], c = sharedMesh->indices[i + 2];
        if (a >= n || b >= n || c >= n) continue;  // a broken index list: skip the triangle, never read past
        out.indices.insert(out.indices.end(), {base + a, base + b, base + c});
    }
}

// ---- scene files ------------------------------------------------------------------------------
ENG_REGISTER(Collider) {
    r.field("isTrigger", &Collider::isTrigger);
    r.field("center", &Collider::center);
}
ENG_REGISTER(BoxCollider) {
    // isTrigger and center come in through the base, so the types below list only their own
    // fields.
    r.base<Collider>();
    r.field("size", &BoxCollider::size);
}
ENG_REGISTER(SphereCollider) {
    r.base<Collider>();
    r.field("radius", &SphereCollider::radius);
}
ENG_REGISTER(CapsuleCollider) {
    r.base<Collider>();
    r.field("radius", &CapsuleCollider::radius);
    r.field("height", &CapsuleCollider::height);
    // Registered as a plain value with no range given here; the capsule's methods clamp it to 0 to
    // 2 when they use it.
    r.field("direction", &CapsuleCollider::direction);
}
ENG_REGISTER(MeshCollider) {
    r.base<Collider>();
    r.field("sharedMesh", &MeshCollider::sharedMesh);
    r.field("convex", &MeshCollider::convex);
}

}  // namespace eng
