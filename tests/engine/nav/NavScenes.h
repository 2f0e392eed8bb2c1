// Small walkable layouts built in code, shared by the navigation tests.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/core/World.h"

namespace eng {
class NavMeshObstacle;
class NavMeshAgent;
}  // namespace eng

// A static box (floor or wall) whose mesh the bake reads; centre and full size in metres.
eng::SceneObject* AddBlock(eng::World& w, const std::string& name, glm::vec3 center, glm::vec3 size);

// Two rooms, x in [-6, 0] and [0, 6], z in [-3, 3], floor top at y = 0, split by a wall at
// x = 0 with a single doorway 1.2 m wide around z = 0.
void BuildTwoRooms(eng::World& w);
inline const glm::vec3 kRoomA{-3, 0, 0};
inline const glm::vec3 kRoomB{3, 0, 0};

// An L-shaped corridor 1.6 m wide: from x = 0 to 10 along z = 0, then from z = 0 to 8 along x = 10.
void BuildCorridor(eng::World& w);

// A carving box obstacle filling the doorway of BuildTwoRooms.
eng::NavMeshObstacle* AddDoorObstacle(eng::World& w);

eng::NavMeshAgent* AddAgent(eng::World& w, glm::vec3 at);

// The project's navigation settings used by the tests.
eng::Project NavProject();
