// A small world for physics tests: a project with a few layers, helpers to place colliders and
// bodies, a recorder of contact callbacks, and stepping by physics steps.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Project.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace phys_test {

// Writes every contact callback it receives as "<hook> <other object's name>".
class ContactLog : public eng::Component {
public:
    // Enters and exits go here in the order they arrive, while stays go to their own vector. A
    // test can so compare the whole of lines with an exact list, whatever the number of steps the
    // touch lasted.
    std::vector<std::string> lines;
    std::vector<eng::Collision> enters;
    void OnTriggerEnter(eng::Collider* c) override { lines.push_back("TriggerEnter " + c->object()->name()); }
    void OnTriggerStay(eng::Collider* c) override { stays.push_back(c->object()->name()); }
    void OnTriggerExit(eng::Collider* c) override { lines.push_back("TriggerExit " + c->object()->name()); }
    void OnCollisionEnter(const eng::Collision& c) override {
        lines.push_back("CollisionEnter " + c.object()->name());
        enters.push_back(c);
    }
    void OnCollisionStay(const eng::Collision& c) override { stays.push_back(c.object()->name()); }
    void OnCollisionExit(const eng::Collision& c) override {
        // The other object can be null at an exit, so it is checked before its name is read and
        // logged as "?" instead.
        lines.push_back("CollisionExit " + (c.object() ? c.object()->name() : std::string("?")));
    }
    std::vector<std::string> stays;
    int count(const std::string& line) const { return int(std::count(lines.begin(), lines.end(), line)); }
};

// Records the controller's hits.
class HitLog : public eng::Component, public eng::ControllerHitReceiver {
public:
    std::vector<eng::ControllerColliderHit> hits;
    std::vector<std::string> tags;
    void OnControllerColliderHit(const eng::ControllerColliderHit& h) override {
        hits.push_back(h);
        // The tag is copied at the moment of the hit; tags and hits grow together, so the same
        // index means the same hit.
        tags.push_back(h.tag());
    }
};

// Builds the project from text in memory. Ghost (9) and Static (8) are the one pair set to ignore
// each other; Items (10) against Static stays on as the counterexample.
inline eng::Project TestProject() {
    return eng::Project::Parse(R"({
        "scenes": ["Test"],
        "tags": ["Floor", "Wall", "Zone", "Crate"],
        "layers": {"Default": 0, "TransparentFX": 1, "Ignore Raycast": 2, "Static": 8, "Ghost": 9, "Items": 10},
        "ignoreCollisions": [["Ghost", "Static"]]
    })", "project.json");
}

class PhysicsTest : public ::testing::Test {
protected:
    eng::World w;

    // The project is set before a test body runs, so the tags and layer numbers that the helpers
    // use are already defined.
    PhysicsTest() { w.SetProject(TestProject()); }

    eng::SceneObject* make(const std::string& name, const glm::vec3& pos, const glm::vec3& eulerDeg = glm::vec3(0)) {
        eng::SceneObject* o = w.CreateObject(name);
        o->transform()->setPosition(pos);
        o->transform()->setEulerAngles(eulerDeg);
        return o;
    }
    eng::BoxCollider* box(const std::string& name, const glm::vec3& pos, const glm::vec3& size,
                          const glm::vec3& eulerDeg = glm::vec3(0)) {
        auto* b = make(name, pos, eulerDeg)->AddComponent<eng::BoxCollider>();
        // The box is centred on its object: the floor, 1 m high at y = -0.5, spans -1 to 0.
        b->size = size;
        return b;
    }
    // A 40 x 1 x 40 m floor whose top is at y = 0.
    eng::BoxCollider* floor() {
        auto* f = box("Floor", {0, -0.5f, 0}, {40, 1, 40});
        f->object()->setTag("Floor");
        return f;
    }
    // The collider is added before the body. A crate at rest on the floor has its centre at half
    // its size, so 0.5 by default.
    eng::Rigidbody* crate(const std::string& name, const glm::vec3& pos, float size = 1) {
        auto* b = box(name, pos, glm::vec3(size));
        b->object()->setTag("Crate");
        return b->object()->AddComponent<eng::Rigidbody>();
    }
    // Each frame lasts 0.02 s, so 50 steps make one second; the expected distances and speeds in
    // the tests are worked out from that.
    void steps(int n) {
        for (int i = 0; i < n; ++i) w.Frame(0.02f);
    }
    int layer(const std::string& n) const { return w.project().layerIndex(n); }
};

}  // namespace phys_test
