// World-space geometry of colliders (what navigation bakes from): bounds, triangles, closest
// points, and which colliders count as static scenery.
#include <cmath>

#include "PhysicsFixture.h"

namespace phys_test {
namespace {

class GeometryTest : public PhysicsTest {};

// Every triangle faces away from the shape's centre, and every vertex lies in the bounds.
void expectClosedOutward(const eng::WorldTriangles& t, const glm::vec3& centre, const eng::Bounds& b) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_FALSE(t.indices.empty());
    ASSERT_EQ(t.indices.size() % 3, 0u);
    for (size_t i = 0; i < t.indices.size(); i += 3) {
        ASSERT_LT(t.indices[i + 2], t.vertices.size());
        const glm::vec3 &a = t.vertices[t.indices[i]], &b2 = t.vertices[t.indices[i + 1]], &c = t.vertices[t.indices[i + 2]];
        // The corner order gives the normal its direction. Its dot product with the line from the
        // centre to the triangle's middle is positive when the face looks outward, which holds as
        // a test only for convex shapes with centre inside.
        glm::vec3 n = glm::cross(b2 - a, c - a);
        EXPECT_GT(glm::dot(n, (a + b2 + c) / 3.0f - centre), 0) << "triangle " << i / 3 << " faces inward";
    }
    for (const auto& v : t.vertices) {
        // The small margin absorbs float rounding for vertices that lie exactly on the bounds.
        EXPECT_TRUE(glm::all(glm::greaterThanEqual(v, b.min - 1e-4f)));
        EXPECT_TRUE(glm::all(glm::lessThanEqual(v, b.max + 1e-4f)));
    }
}

TEST_F(GeometryTest, ARotatedScaledBoxGivesItsWorldCornersAndBounds) {
    auto* b = box("Box", {10, 0, 0}, {2, 1, 4}, {0, 90, 0});
    b->center = {1, 0, 0};
    b->object()->transform()->setLocalScale({1, 2, 1});
    // Turned 90 degrees about y, local +x is world -z: the centre is at (10, 0, -1).
    EXPECT_NEAR(glm::distance(b->worldCenter(), glm::vec3(10, 0, -1)), 0, 1e-4f);
    // Half of size times scale, (2, 1 * 2, 4) / 2, along the box's own axes: the turn does not
    // enter into it.
    EXPECT_NEAR(glm::distance(b->worldHalfExtents(), glm::vec3(1, 1, 2)), 0, 1e-5f);
    eng::Bounds bb = b->bounds();
    // After the turn the 2 m half depth lies along world x and the 1 m half width along z, so x
    // runs 10 - 2 to 10 + 2 and z runs -1 - 1 to -1 + 1.
    EXPECT_NEAR(glm::distance(bb.min, glm::vec3(8, -1, -2)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(bb.max, glm::vec3(12, 1, 0)), 0, 1e-4f);
    eng::WorldTriangles t = b->worldTriangles();
    EXPECT_EQ(t.vertices.size(), 8u);
    // Six faces of two triangles with three indices each, all sharing the eight corners.
    EXPECT_EQ(t.indices.size(), 36u);
    expectClosedOutward(t, b->worldCenter(), bb);
}

TEST_F(GeometryTest, RoundShapesTessellateInsideTheirExactBounds) {
    auto* s = make("Ball", {0, 3, 0})->AddComponent<eng::SphereCollider>();
    s->radius = 0.5f;
    s->transform()->setLocalScale({1, 3, 1});  // the largest axis scales a sphere
    EXPECT_FLOAT_EQ(s->worldRadius(), 1.5f);
    // The scaled radius of 1.5 is taken off the centre (0, 3, 0) on every axis, as the shape stays
    // a sphere under uneven scale.
    EXPECT_NEAR(glm::distance(s->bounds().min, glm::vec3(-1.5f, 1.5f, -1.5f)), 0, 1e-5f);
    expectClosedOutward(s->worldTriangles(), s->worldCenter(), s->bounds());

    auto* c = make("Pill", {5, 0, 0}, {0, 0, 90})->AddComponent<eng::CapsuleCollider>();
    c->radius = 0.5f;
    c->height = 3;
    glm::vec3 a, b;
    c->worldSegment(a, b);
    // The height includes both round caps, so the inner segment is 3 - 2 * 0.5 = 2 long.
    EXPECT_NEAR(glm::distance(a, b), 2, 1e-4f);
    EXPECT_NEAR(std::abs(a.x - b.x), 2, 1e-4f) << "turned on its side";
    eng::Bounds bb = c->bounds();
    // Lying down, the pill's full height of 3 shows along x and its diameter of 1 along y.
    EXPECT_NEAR(bb.max.x - bb.min.x, 3, 1e-4f);
    EXPECT_NEAR(bb.max.y - bb.min.y, 1, 1e-4f);
    expectClosedOutward(c->worldTriangles(), c->worldCenter(), bb);
}

TEST_F(GeometryTest, MeshTrianglesFollowTheTransformAndSkipBrokenIndices) {
    auto mesh = std::make_shared<eng::Mesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    mesh->indices = {0, 2, 1, 0, 1, 7};  // the second triangle names a vertex that is not there
    auto* m = make("Tri", {0, 2, 0})->AddComponent<eng::MeshCollider>();
    m->sharedMesh = mesh;
    m->transform()->setLocalScale(glm::vec3(2));
    eng::WorldTriangles t = m->worldTriangles();
    // The broken triangle is dropped whole, leaving the three indices of the good one.
    ASSERT_EQ(t.indices.size(), 3u);
    // Vertex (1, 0, 0) is doubled by the scale, then lifted 2 m by the position.
    EXPECT_EQ(t.vertices[1], glm::vec3(2, 2, 0));
    EXPECT_NEAR(m->bounds().max.z, 2, 1e-5f);
    eng::RaycastHit h;
    // The triangle's corners seen from above are (0, 0), (2, 0) and (0, 2), so the point (0.2,
    // 0.2) lies well within it.
    ASSERT_TRUE(eng::Physics::Raycast({0.2f, 5, 0.2f}, {0, -1, 0}, h)) << "the valid triangle still collides";
    EXPECT_NEAR(h.point.y, 2, 1e-4f);
}

TEST_F(GeometryTest, ClosestPointIsOnTheSurfaceOrThePointItselfInside) {
    auto* b = box("Box", {0, 0, 0}, glm::vec3(2));
    // A solid box returns an inside point unchanged; an outside point, as in the next check, is
    // clamped to the faces, here from x = 5 to x = 1.
    EXPECT_EQ(b->ClosestPoint({0.5f, 0.5f, 0}), glm::vec3(0.5f, 0.5f, 0));
    EXPECT_NEAR(glm::distance(b->ClosestPoint({5, 0.2f, 0}), glm::vec3(1, 0.2f, 0)), 0, 1e-5f);
    auto* s = make("Ball", {10, 0, 0})->AddComponent<eng::SphereCollider>();
    EXPECT_NEAR(glm::distance(s->ClosestPoint({10, 4, 0}), glm::vec3(10, 0.5f, 0)), 0, 1e-5f);
    auto* m = make("Room", {20, 0, 0})->AddComponent<eng::MeshCollider>();
    m->sharedMesh = eng::Mesh::Primitive("cube");
    // The query point is inside the cube but only 0.4 m from the wall at x = 20.5, so the mesh
    // answers with that wall and not with the point, unlike the box above.
    EXPECT_NEAR(glm::distance(m->ClosestPoint({20.1f, 0, 0}), glm::vec3(20.5f, 0, 0)), 0, 1e-4f)
        << "an open mesh is a surface: the nearest wall";
}

TEST_F(GeometryTest, StaticGeometryIsSolidBodilessSceneryOnly) {
    auto* wall = box("Wall", {0, 0, 0}, glm::vec3(1));
    auto* zone = box("Zone", {3, 0, 0}, glm::vec3(1));
    zone->isTrigger = true;
    // Solid and enabled like the wall, but it shares its object with a Rigidbody, which alone
    // rules it out.
    auto* moving = crate("Crate", {6, 0, 0})->GetComponent<eng::BoxCollider>();
    eng::SceneObject* p = make("Player", {9, 0, 0});
    auto* cc = p->AddComponent<eng::CharacterController>();
    auto* off = box("Off", {12, 0, 0}, glm::vec3(1));
    off->setEnabled(false);
    EXPECT_TRUE(wall->isStaticGeometry());
    EXPECT_FALSE(zone->isStaticGeometry());
    EXPECT_FALSE(moving->isStaticGeometry());
    EXPECT_FALSE(cc->isStaticGeometry());
    EXPECT_FALSE(off->isStaticGeometry());
    // The controller's default height, read through its bounds.
    EXPECT_NEAR(cc->bounds().max.y - cc->bounds().min.y, 2, 1e-5f);
}

}  // namespace
}  // namespace phys_test
