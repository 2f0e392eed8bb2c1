// Obstacles: carved into the tile cache, or stood in for by a crowd agent that does not move.
#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavBake.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"

namespace eng {

using namespace navdetail;

// ---- obstacles ----------------------------------------------------------------------------------

void NavSystem::obstacleChanged(NavMeshObstacle* o) {
    for (auto& e : obstacles_)
        if (e.key == o && e.obstacle) return;
    obstacles_.push_back({Ref<NavMeshObstacle>(o), o, {}, -1});
}

namespace {

using Shape = std::array<float, 8>;  // NavSystem::ObstacleShape

Shape shapeOf(const NavMeshObstacle& o) {
    const Transform* t = o.transform();
    glm::vec3 scale = glm::abs(t->lossyScale());
    glm::vec3 c = t->TransformPoint(o.center);
    if (o.shape == NavMeshObstacleShape::Capsule) {
        float r = std::max(0.0f, o.radius) * std::max(scale.x, scale.z);
        float h = std::max(0.0f, o.height) * scale.y;
        return {0, c.x, c.y - h * 0.5f, c.z, r, h, 0, 0};
    }
    glm::vec3 half = glm::max(o.size, glm::vec3(0)) * scale * 0.5f;
    glm::vec3 f = t->rotation() * glm::vec3(0, 0, 1);
    float yaw = (std::abs(f.x) + std::abs(f.z) > 1e-6f) ? std::atan2(f.x, f.z) : 0.0f;
    return {1, c.x, c.y, c.z, half.x, half.y, half.z, yaw};
}

// The footprint's corners on the ground (a cylinder's bounding square), its bottom and top.
void outline(const Shape& s, glm::vec2 corners[4], float& bottom, float& top) {
    glm::vec2 c(s[1], s[3]);
    if (s[0] == 0) {
        for (int i = 0; i < 4; ++i) corners[i] = c + glm::vec2(i & 1 ? s[4] : -s[4], i & 2 ? s[4] : -s[4]);
        bottom = s[2];
        top = s[2] + s[5];
        return;
    }
    glm::vec2 ax(std::cos(s[7]), -std::sin(s[7])), az(std::sin(s[7]), std::cos(s[7]));
    for (int i = 0; i < 4; ++i) corners[i] = c + ax * (i & 1 ? s[4] : -s[4]) + az * (i & 2 ? s[6] : -s[6]);
    bottom = s[2] - s[5];
    top = s[2] + s[5];
}

// How far the obstacle has moved between two shapes: the largest move of a corner of its
// footprint, or of its bottom or top. A change of kind counts as infinitely far.
float moveBetween(const Shape& a, const Shape& b) {
    if (a[0] != b[0]) return std::numeric_limits<float>::infinity();
    glm::vec2 ca[4], cb[4];
    float a0, a1, b0, b1;
    outline(a, ca, a0, a1);
    outline(b, cb, b0, b1);
    float most = std::max(std::abs(a0 - b0), std::abs(a1 - b1));
    for (int i = 0; i < 4; ++i) most = std::max(most, glm::distance(ca[i], cb[i]));
    return most;
}

// The library cuts one obstacle into at most eight tile layers; a long box (a wall, a row of
// shelves) is cut as pieces no wider than half a tile, so that each touches at most 2 x 2 tiles.
void carvePieces(const Shape& shape, float tileWidth, std::vector<Shape>& out) {
    out.clear();
    if (shape[0] == 0) {
        out.push_back(shape);
        return;
    }
    const float most = tileWidth * 0.5f;
    int nx = std::max(1, static_cast<int>(std::ceil(shape[4] * 2 / most)));
    int nz = std::max(1, static_cast<int>(std::ceil(shape[6] * 2 / most)));
    nx = std::min(nx, 64);
    nz = std::min(nz, 64);
    const float yaw = shape[7];
    const glm::vec3 ax(std::cos(yaw), 0, -std::sin(yaw)), az(std::sin(yaw), 0, std::cos(yaw));
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k) {
            float ox = -shape[4] + shape[4] * (2 * i + 1) / nx;
            float oz = -shape[6] + shape[6] * (2 * k + 1) / nz;
            glm::vec3 c = glm::vec3(shape[1], shape[2], shape[3]) + ax * ox + az * oz;
            out.push_back({1, c.x, c.y, c.z, shape[4] / nx, shape[5], shape[6] / nz, yaw});
        }
}

}  // namespace

void NavSystem::syncObstacles(bool frame) {
    if (!rt_ || obstacles_.empty()) return;
    dtTileCache& cache = *rt_->cache;
    std::vector<ChangedArea>& changed = changedAreas_;
    changed.clear();
    auto flush = [&] {
        bool upToDate = false;
        for (int i = 0; i < 1000 && !upToDate; ++i)
            if (dtStatusFailed(cache.update(0, rt_->mesh.get(), &upToDate))) break;
    };
    // The tiles the library rebuilds for an obstacle are those its bounds touch.
    auto note = [&](dtObstacleRef r) {
        const dtTileCacheObstacle* ob = cache.getObstacleByRef(r);
        if (!ob) return;
        float bmin[3], bmax[3];
        cache.getObstacleBounds(ob, bmin, bmax);
        changed.push_back({bmin[0], bmin[2], bmax[0], bmax[2]});
    };
    for (auto& e : obstacles_) {
        NavMeshObstacle* o = e.obstacle.get();
        bool on = o && o->isActiveAndEnabled();
        bool carve = on && o->carving;
        Shape shape = on ? shapeOf(*o) : Shape{};
        bool carved = !e.refs.empty(), standing = e.crowd >= 0;
        // A carved obstacle is cut again once it has moved past its threshold, or when it has
        // come to rest away from where it was cut.
        bool moved = false;
        if (carved && carve) {
            float threshold = std::isfinite(o->carvingMoveThreshold) ? std::max(0.0f, o->carvingMoveThreshold) : 0.0f;
            float far = moveBetween(shape, e.shape);
            bool resting = frame && shape == e.lastSeen;
            moved = far > threshold || (resting && shape != e.shape);
        }
        if (frame) e.lastSeen = shape;
        auto uncarve = [&] {
            for (dtObstacleRef r : e.refs) {
                note(r);
                if (dtStatusFailed(cache.removeObstacle(r))) {
                    flush();
                    cache.removeObstacle(r);
                }
            }
            e.refs.clear();
        };
        if ((carved && (!carve || moved)) || (standing && (carve || !on || shape != e.shape))) {
            if (carved) uncarve();
            if (standing) rt_->crowd->removeAgent(e.crowd);
            e.crowd = -1;
            e.hasShape = false;
        }
        if (carve && e.refs.empty()) {
            bool ok = true, tooWide = false;
            carvePieces(shape, settings_.tileSize * settings_.cs(), pieces_);
            for (const auto& piece : pieces_) {
                dtObstacleRef ref = 0;
                auto add = [&] {
                    if (piece[0] == 0) return cache.addObstacle(&piece[1], piece[4], piece[5], &ref);
                    return cache.addBoxObstacle(&piece[1], &piece[4], piece[7], &ref);
                };
                dtStatus st = add();
                if (dtStatusFailed(st) && dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) {
                    flush();
                    st = add();
                }
                if (dtStatusFailed(st)) {
                    ok = false;
                    break;
                }
                e.refs.push_back(ref);
                note(ref);
                // The library carves at most DT_MAX_TOUCHED_TILES tile layers per obstacle.
                float bmin[3], bmax[3];
                cache.getObstacleBounds(cache.getObstacleByRef(ref), bmin, bmax);
                dtCompressedTileRef touched[64];
                int n = 0;
                cache.queryTiles(bmin, bmax, touched, &n, 64);
                tooWide |= n > DT_MAX_TOUCHED_TILES;
            }
            if (!ok) {
                uncarve();
                Log::Error("navigation: ", o->object()->path(), ": obstacle not carved (the mesh holds ", kMaxObstacles,
                           " obstacle pieces; raise NavSystem::kMaxObstacles)");
            } else {
                e.shape = shape;
                e.hasShape = true;
                if (tooWide)
                    Log::Warn("navigation: ", o->object()->path(), ": obstacle spans more tile layers than can be ",
                              "carved (", DT_MAX_TOUCHED_TILES, "); make it smaller or raise navigation.tileSize");
            }
        } else if (on && !carve && e.crowd < 0) {
            // A non-carving obstacle stands in the crowd as an agent that never moves, so that
            // walking agents steer around it.
            dtCrowdAgentParams p{};
            p.radius = shape[0] == 0 ? shape[4] : std::max(shape[4], shape[6]);
            p.height = shape[0] == 0 ? shape[5] : shape[5] * 2;
            p.maxAcceleration = 0;
            p.maxSpeed = 0;
            p.collisionQueryRange = p.radius * 2;
            p.pathOptimizationRange = p.radius * 2;
            p.updateFlags = 0;
            glm::vec3 foot(shape[1], shape[0] == 0 ? shape[2] : shape[2] - shape[5], shape[3]);
            e.crowd = rt_->crowd->addAgent(fp(foot), &p);
            e.shape = shape;
            e.hasShape = true;
            if (e.crowd < 0) Log::Error("navigation: ", o->object()->path(), ": no room for the obstacle among agents");
        }
    }
    obstacles_.erase(
        std::remove_if(obstacles_.begin(), obstacles_.end(),
                       [](const ObstacleEntry& e) { return !e.obstacle && e.refs.empty() && e.crowd < 0; }),
        obstacles_.end());
    if (!changed.empty()) {
        flush();
        replanAgents(changed);
    }
}

// Stand-ins are pushed by the crowd's collision handling like any agent; put them back.
void NavSystem::holdStandIns() {
    for (auto& e : obstacles_) {
        if (e.crowd < 0) continue;
        dtCrowdAgent* ag = rt_->crowd->getEditableAgent(e.crowd);
        glm::vec3 foot(e.shape[1], e.shape[0] == 0 ? e.shape[2] : e.shape[2] - e.shape[5], e.shape[3]);
        if (ag->state == DT_CROWDAGENT_STATE_WALKING) {
            glm::vec3 onMesh;
            dtPolyRef ref = rt_->nearest(foot, rt_->extents, onMesh);
            if (ref) {
                dtVcopy(ag->npos, fp(onMesh));
                ag->corridor.reset(ref, fp(onMesh));
            }
        }
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
    }
}

}  // namespace eng
