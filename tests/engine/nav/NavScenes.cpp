/*
 * Builds test scenes from cubes scaled into floors and walls, and adds the door, agent and
 * settings that go with them. Nothing here bakes, so a test does that itself or leaves it to first
 * use.
 */
#include "NavScenes.h"

#include "engine/core/Mesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"

eng::SceneObject* AddBlock(eng::World& w, const std::string& name, glm::vec3 center, glm::vec3 size) {
    eng::SceneObject* o = w.CreateObject(name);
    o->isStatic = true;
    o->transform()->setPosition(center);
    o->transform()->setLocalScale(size);
    o->AddComponent<eng::NavMeshSource>()->mesh = eng::Mesh::Primitive("cube");
    return o;
}

// The walls are 2.4 m long and centred at z = -1.8 and 1.8, so they cover -3 to -0.6 and 0.6 to 3;
// the doorway is the gap.
void BuildTwoRooms(eng::World& w) {
    AddBlock(w, "Floor", {0, -0.1f, 0}, {12, 0.2f, 6});
    AddBlock(w, "WallSouth", {0, 1.25f, -1.8f}, {0.2f, 2.5f, 2.4f});
    AddBlock(w, "WallNorth", {0, 1.25f, 1.8f}, {0.2f, 2.5f, 2.4f});
}

void BuildCorridor(eng::World& w) {
    AddBlock(w, "Hall", {5, -0.1f, 0}, {10, 0.2f, 1.6f});
    AddBlock(w, "Wing", {10, -0.1f, 4}, {1.6f, 0.2f, 9.6f});
}

eng::NavMeshObstacle* AddDoorObstacle(eng::World& w) {
    eng::SceneObject* door = w.CreateObject("Door");
    door->transform()->setPosition({0, 1, 0});
    auto* ob = door->AddComponent<eng::NavMeshObstacle>();
    ob->shape = eng::NavMeshObstacleShape::Box;
    // At 1.4 m the box reaches 0.1 m past the doorway on both sides.
    ob->size = {0.3f, 2, 1.4f};
    return ob;
}

eng::NavMeshAgent* AddAgent(eng::World& w, glm::vec3 at) {
    eng::SceneObject* o = w.CreateObject("Agent");
    o->transform()->setPosition(at);
    return o->AddComponent<eng::NavMeshAgent>();
}

eng::Project NavProject() {
    eng::Project p;
    p.navigation = {{"agentRadius", 0.3}, {"agentHeight", 1.8}, {"agentClimb", 0.4}, {"agentSlope", 45}};
    return p;
}
