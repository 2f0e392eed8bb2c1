// An obstacle for navigation: a box or an upright capsule (a cylinder for the mesh) around the
// object. While it is switched on and carve is set, it cuts its footprint out of the walkable
// mesh, so paths go around it or end before it (partial). The cut is made before the next
// query or agent step; moving the object moves the cut once a corner of its footprint has moved
// more than carvingMoveThreshold from where it was cut, and when it comes to rest (a swinging
// door is cut again every so often while it swings, and where it stops). Rotation counts about
// the vertical only. Without carve the obstacle is not cut into the mesh: agents steer around it
// locally.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

enum class NavMeshObstacleShape { Capsule, Box };

class NavMeshObstacle : public Component {
public:
    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    glm::vec3 center{0};  // local offset, metres
    glm::vec3 size{1};    // box: full extents, metres, before the object's scale
    float radius = 0.5f;  // capsule, metres
    float height = 2.0f;  // capsule, metres
    bool carving = true;
    float carvingMoveThreshold = 0.1f;  // metres

private:
    friend class NavSystem;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
