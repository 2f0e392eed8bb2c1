/*
 * Reports the obstacle to NavSystem when it is switched on or off; the carving itself happens
 * later, in syncObstacles, from the component's state at that time.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"

namespace eng {

void NavMeshObstacle::OnEnable() { world().system<NavSystem>().obstacleChanged(this); }

void NavMeshObstacle::OnDisable() {
    // Same call as for enabling, because syncObstacles reads the active state itself.
    if (auto* s = world().findSystem<NavSystem>()) s->obstacleChanged(this);
}

ENG_ENUM(NavMeshObstacleShape, "Capsule", "Box");

ENG_REGISTER(NavMeshObstacle) {
    r.field("shape", &NavMeshObstacle::shape);
    r.field("center", &NavMeshObstacle::center);
    r.field("size", &NavMeshObstacle::size);
    r.field("radius", &NavMeshObstacle::radius);
    r.field("height", &NavMeshObstacle::height);
    r.field("carving", &NavMeshObstacle::carving);
    r.field("carvingMoveThreshold", &NavMeshObstacle::carvingMoveThreshold);
}

}  // namespace eng
