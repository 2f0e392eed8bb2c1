/*
 * Bakes small worlds whose ground is made of physics colliders and probes the result, to show
 * which colliders become walkable and that they join up with mesh sources.
 */
#include <gtest/gtest.h>

#include <functional>

#include "NavScenes.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace {

TEST(NavColliders, OnlySolidStaticCollidersAreBaked) {
    const struct {
        const char* what;
        // Applied to a finished floor just before the bake, so each case differs from the walkable
        // first one in a single property.
        std::function<void(eng::SceneObject*)> change;
        bool walkable;
    } cases[] = {
        {"static box collider", [](eng::SceneObject*) {}, true},
        {"not marked static", [](eng::SceneObject* o) { o->isStatic = false; }, false},
        {"trigger", [](eng::SceneObject* o) { o->GetComponent<eng::Collider>()->isTrigger = true; }, false},
        {"switched-off collider", [](eng::SceneObject* o) { o->GetComponent<eng::Collider>()->setEnabled(false); }, false},
        {"inactive object", [](eng::SceneObject* o) { o->SetActive(false); }, false},
        {"with a rigid body", [](eng::SceneObject* o) { o->AddComponent<eng::Rigidbody>(); }, false},
    };
    for (const auto& c : cases) {
        eng::World w;
        w.SetProject(NavProject());
        eng::SceneObject* floor = w.CreateObject("Floor");
        floor->isStatic = true;
        floor->transform()->setPosition({0, -0.1f, 0});
        // The collider is the floor's only geometry, so a hit below can come from nothing else.
        floor->AddComponent<eng::BoxCollider>()->size = {4, 0.2f, 4};
        c.change(floor);
        w.system<eng::NavSystem>().Bake();
        EXPECT_EQ(eng::NavMesh::SamplePosition({0, 0.1f, 0}, 0.3f).has_value(), c.walkable) << c.what;
    }
}

// The pieces cover x from -4 to 0 (box collider), 0 to 4 (mesh collider) and 4 to 8 (mesh source),
// with their tops at y = 0. A complete path from -3 to 7 has to cross both seams, so it fails if
// one kind is left out.
TEST(NavColliders, CollidersAndMeshSourcesBakeTogether) {
    eng::World w;
    w.SetProject(NavProject());
    eng::SceneObject* floor = w.CreateObject("Floor");
    floor->isStatic = true;
    floor->transform()->setPosition({-2, -0.1f, 0});
    floor->AddComponent<eng::BoxCollider>()->size = {4, 0.2f, 4};
    eng::SceneObject* ground = w.CreateObject("Ground");
    ground->SetActive(false);  // the mesh is given before the collider wakes
    ground->isStatic = true;
    ground->transform()->setPosition({2, 0, 0});
    ground->transform()->setLocalScale({0.4f, 1, 0.4f});  // 4 x 4 m
    ground->AddComponent<eng::MeshCollider>()->sharedMesh = eng::Mesh::Primitive("plane");
    ground->SetActive(true);
    AddBlock(w, "Shelf", {6, -0.1f, 0}, {4, 0.2f, 4});
    w.system<eng::NavSystem>().Bake();
    eng::NavMeshPath path;
    EXPECT_EQ(eng::NavMesh::CalculatePath({-3, 0, 0}, {7, 0, 0}, path), eng::NavMeshPathStatus::PathComplete);
}

}  // namespace
