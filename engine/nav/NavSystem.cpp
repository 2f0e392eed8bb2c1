// The navigation system's own lifetime and its path and position queries. Baking, obstacles and
// agents have files of their own (NavBake.cpp, NavObstacles.cpp, NavAgents.cpp).
#include "engine/nav/NavSystem.h"

#include "engine/core/Log.h"
#include "engine/nav/NavBake.h"

namespace eng {

using namespace navdetail;

// Sums the straight segments: corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7. An empty path or a
// single corner gives 0.
float NavMeshPath::length() const {
    float d = 0;
    for (size_t i = 1; i < corners.size(); ++i) d += glm::distance(corners[i - 1], corners[i]);
    return d;
}

namespace NavMesh {
NavMeshPathStatus CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) {
    return World::current().system<NavSystem>().CalculatePath(from, to, path);
}
std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float radius) {
    return World::current().system<NavSystem>().SamplePosition(point, radius);
}
}  // namespace NavMesh

NavSystem::NavSystem(World& w) : world_(w) {}
// The destructor body runs before the members are destroyed, so the pending bake is dropped while
// they still exist.
NavSystem::~NavSystem() { dropPendingBake(); }

// This and the next two accessors finish a pending bake first, so their answers include its
// result; that is why they are not const.
bool NavSystem::baked() {
    finishPendingBake();
    return rt_ != nullptr;
}
const NavBakeInfo& NavSystem::lastBake() {
    finishPendingBake();
    return info_;
}
int NavSystem::voxelisations() {
    finishPendingBake();
    return voxelisations_;
}

// ---- queries ------------------------------------------------------------------------------------

NavMeshPathStatus NavSystem::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) {
    // Sets PathInvalid with no corners, so each early return below hands back an invalid, empty
    // path.
    path.ClearCorners();
    if (!finite(from) || !finite(to)) {
        Log::Warn("NavMesh.CalculatePath: from and to must be finite numbers; no path");
        return path.status;
    }
    ensureMesh();
    if (!rt_) return path.status;
    // Must come before the nearest-point lookups: carving rebuilds tiles, and polygon references
    // found earlier could then be stale.
    syncObstacles();
    glm::vec3 start, end;
    dtPolyRef startRef = rt_->nearest(from, rt_->extents, start);
    dtPolyRef endRef = rt_->nearest(to, rt_->extents, end);
    if (!startRef || !endRef) return path.status;
    std::vector<dtPolyRef>& polys = rt_->pathScratch;
    bool partial = false;
    int n = rt_->plan(startRef, start, endRef, end, polys.data(), kMaxPathPolys, partial);
    if (n == 0) return path.status;
    rt_->corners(start, end, polys.data(), n, path.corners);
    if (path.corners.empty()) return path.status;
    // Set last, once there are corners, so a complete or partial status never comes with an empty
    // path.
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return path.status;
}

std::optional<glm::vec3> NavSystem::SamplePosition(const glm::vec3& point, float radius) {
    // Written as !(radius > 0) so that NaN is rejected too; radius <= 0 would be false for it.
    if (!(radius > 0) || !std::isfinite(radius) || !finite(point)) {
        Log::Warn("NavMesh.SamplePosition: the point must be finite numbers and the radius a finite number above 0; ",
                  "nothing found");
        return std::nullopt;
    }
    ensureMesh();
    if (!rt_) return std::nullopt;
    syncObstacles();
    glm::vec3 onMesh;
    if (!rt_->nearest(point, glm::vec3(radius), onMesh)) return std::nullopt;
    // The lookup takes box extents, so a hit near a box corner can lie beyond radius: with radius
    // 1, an offset of (0.9, 0, 0.9) is about 1.27 away and is refused.
    if (glm::distance(onMesh, point) > radius) return std::nullopt;
    return onMesh;
}

}  // namespace eng
