// Navigation: the walkable mesh of the active scene, path queries and nearest-point queries.
//
// The mesh is baked from the scene's static geometry when a scene loads (NavSystem), and
// carved by switched-on NavMeshObstacle components. These functions may be called at any time
// during a frame, also from switched-off components; with no walkable mesh they return
// PathInvalid / nullopt. Cost: a path query is a graph search over the mesh polygons, about
// 10 microseconds in a house-sized scene.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace eng {

enum class NavMeshPathStatus {
    PathComplete,  // reaches the destination
    PathPartial,   // ends at the reachable point nearest to the destination
    PathInvalid,   // no path: a point is off the mesh, or there is no mesh
};

class NavMeshPath {
public:
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    // From the start point to the end of the path, on the mesh surface; empty when invalid.
    std::vector<glm::vec3> corners;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    // Metres along the corners.
    float length() const;
};

namespace NavMesh {
// Path between two points near the mesh (within agent radius x 2 sideways and agent height
// up and down of it). Fills path and returns its status.
NavMeshPathStatus CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path);
// Nearest point on the walkable mesh within radius metres of point (radius > 0).
std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float radius);
}  // namespace NavMesh

}  // namespace eng
