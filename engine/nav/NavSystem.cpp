#include "engine/nav/NavSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathQueue.h>
#include <algorithm>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>
#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavDetail.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"

namespace eng {

namespace {

constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorridor = 255;  // below the crowd's corridor capacity of 256
constexpr int kMaxCorners = 256;
constexpr float kArrivalTolerance = 0.05f;  // metres: an agent this close to its end has arrived

struct MeshDel {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
};
struct CacheDel {
    void operator()(dtTileCache* p) const { dtFreeTileCache(p); }
};
struct QueryDel {
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
struct CrowdDel {
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};

unsigned nextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}
unsigned log2u(unsigned v) {
    unsigned r = 0;
    while (v >>= 1) ++r;
    return r;
}

const float* fp(const glm::vec3& v) { return &v.x; }
glm::vec3 vec(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

struct NavSystem::Runtime {
    // The allocator, compressor and mesh process must outlive the tile cache; members are
    // destroyed in reverse order.
    dtTileCacheAlloc alloc;
    navdetail::PlainCompressor comp;
    navdetail::WalkableFlags process;
    std::unique_ptr<dtNavMesh, MeshDel> mesh;
    std::unique_ptr<dtTileCache, CacheDel> cache;
    std::unique_ptr<dtNavMeshQuery, QueryDel> query;
    std::unique_ptr<dtCrowd, CrowdDel> crowd;
    dtQueryFilter filter;
    glm::vec3 extents{1};  // half extents for snapping points to the mesh
    int polygons = 0;

    // Nearest polygon to p within the extents; 0 when none.
    dtPolyRef nearest(const glm::vec3& p, const glm::vec3& ext, glm::vec3& onMesh) const {
        dtPolyRef ref = 0;
        float out[3];
        if (dtStatusFailed(query->findNearestPoly(fp(p), fp(ext), &filter, &ref, out)) || !ref) return 0;
        onMesh = vec(out);
        return ref;
    }

    // Polygons from start to the reachable point nearest to end. Returns the count; partial
    // tells whether end was reached.
    int plan(dtPolyRef startRef, const glm::vec3& start, dtPolyRef endRef, glm::vec3& end, dtPolyRef* polys,
             int maxPolys, bool& partial) const {
        int n = 0;
        dtStatus st = query->findPath(startRef, endRef, fp(start), fp(end), &filter, polys, &n, maxPolys);
        if (dtStatusFailed(st) || n == 0) return 0;
        partial = polys[n - 1] != endRef;
        if (partial) {
            float c[3];
            if (dtStatusSucceed(query->closestPointOnPoly(polys[n - 1], fp(end), c, nullptr))) end = vec(c);
        }
        return n;
    }

    std::vector<glm::vec3> corners(const glm::vec3& start, const glm::vec3& end, const dtPolyRef* polys, int n) const {
        std::vector<glm::vec3> out;
        if (n <= 0) return out;
        std::vector<float> pts(kMaxCorners * 3);
        int ns = 0;
        query->findStraightPath(fp(start), fp(end), polys, n, pts.data(), nullptr, nullptr, &ns, kMaxCorners);
        for (int i = 0; i < ns; ++i) out.push_back(vec(&pts[static_cast<size_t>(i) * 3]));
        return out;
    }
};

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
NavSystem::~NavSystem() = default;

bool NavSystem::baked() const { return rt_ != nullptr; }

// ---- building ------------------------------------------------------------------------------------

void NavSystem::sceneUnloading() {
    unbindAll();
    for (auto& e : obstacles_) {
        e.refs.clear();
        e.crowd = -1;
        e.shape.clear();
    }
    rt_.reset();
    attempted_ = false;
    info_ = {};
}

void NavSystem::sceneLoaded(const std::string& sceneFile) {
    try {
        Bake(sceneFile);
    } catch (const std::exception& e) {
        Log::Error("navigation: ", e.what());
    }
}

void NavSystem::ensureMesh() {
    if (rt_ || attempted_) return;
    try {
        Bake(world_.activeScene().file);
    } catch (const std::exception& e) {
        Log::Error("navigation: ", e.what());
    }
}

void NavSystem::Bake(const std::string& sceneFile) {
    attempted_ = true;
    settings_ = NavBuildSettings::FromJson(world_.project().navigation, "project.json");
    NavTriangles tris;
    CollectStaticColliders(world_, tris);
    CollectNavMeshSources(world_, tris);

    NavBakeInfo info;
    info.triangles = tris.triangleCount();
    info.hash = NavContentHash(tris, settings_);
    // Nothing to walk on, nothing worth a file.
    if (!sceneFile.empty() && info.triangles > 0) {
        info.cacheFile = NavCachePath(world_.assets().fullPath(sceneFile), info.hash);
        std::string problem;
        std::optional<NavBakedData> cached = ReadNavCache(info.cacheFile, info.hash, &problem);
        if (cached) {
            if (std::all_of(cached->layers.begin(), cached->layers.end(),
                            [&](const auto& l) { return NavLayerLooksValid(l, settings_); }))
                try {
                    install(*cached);
                    info.fromCache = true;
                    info.layers = cached->layers.size();
                } catch (const std::exception& e) {
                    problem = info.cacheFile + ": " + e.what();
                }
            else
                problem = info.cacheFile + ": damaged tile data";
        }
        if (!info.fromCache && std::filesystem::exists(info.cacheFile))
            Log::Warn("navigation: cache ignored and rebuilt: ", problem);
        info.cacheProblem = info.fromCache ? std::string() : problem;
    }
    if (!info.fromCache) {
        NavBakedData data = BakeNavData(tris, settings_);
        ++voxelisations_;
        install(data);
        if (!info.cacheFile.empty()) {
            std::string error;
            if (!WriteNavCache(info.cacheFile, info.hash, data, &error)) Log::Warn("navigation: ", error);
        }
        info.layers = data.layers.size();
    }
    info.polygons = rt_->polygons;
    info_ = info;
    Trace::Record("navmesh", {{"file", sceneFile}, {"cached", info.fromCache}, {"triangles", info.triangles},
                              {"polygons", info.polygons}});
}

void NavSystem::BakeTriangles(const NavTriangles& tris) {
    attempted_ = true;
    settings_ = NavBuildSettings::FromJson(world_.project().navigation, "project.json");
    NavBakedData data = BakeNavData(tris, settings_);
    ++voxelisations_;
    install(data);
    info_ = {};
    info_.triangles = tris.triangleCount();
    info_.hash = NavContentHash(tris, settings_);
    info_.layers = data.layers.size();
    info_.polygons = rt_->polygons;
}

// Builds the run-time mesh from baked layers; throws std::runtime_error when the data does not
// fit, leaving the previous mesh in place.
void NavSystem::install(const NavBakedData& d) {
    auto rt = std::make_unique<Runtime>();
    const NavBuildSettings& s = settings_;
    const float cs = s.cs(), ch = s.ch();

    unsigned layerSlots = nextPow2(static_cast<unsigned>(std::max<size_t>(1, d.layers.size())));
    unsigned tileBits = log2u(layerSlots);
    if (tileBits > 14)
        throw std::runtime_error("the scene has too many navigation tiles (" + std::to_string(d.layers.size()) +
                                 " layers); raise navigation.tileSize or navigation.cellSize");

    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, fp(d.boundsMin));
    tcp.cs = cs;
    tcp.ch = ch;
    tcp.width = s.tileSize;
    tcp.height = s.tileSize;
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentClimb;
    tcp.maxSimplificationError = 1.3f;
    tcp.maxTiles = static_cast<int>(layerSlots);
    tcp.maxObstacles = kMaxObstacles;
    rt->cache.reset(dtAllocTileCache());
    if (!rt->cache || dtStatusFailed(rt->cache->init(&tcp, &rt->alloc, &rt->comp, &rt->process)))
        throw std::runtime_error("cannot set up the navigation tile cache");

    dtNavMeshParams mp{};
    dtVcopy(mp.orig, fp(d.boundsMin));
    mp.tileWidth = s.tileSize * cs;
    mp.tileHeight = s.tileSize * cs;
    mp.maxTiles = static_cast<int>(layerSlots);
    mp.maxPolys = 1 << (22 - tileBits);
    rt->mesh.reset(dtAllocNavMesh());
    if (!rt->mesh || dtStatusFailed(rt->mesh->init(&mp))) throw std::runtime_error("cannot set up the navigation mesh");

    for (const auto& layer : d.layers) {
        if (!NavLayerLooksValid(layer, s)) throw std::runtime_error("a navigation tile layer is damaged");
        auto* data = static_cast<unsigned char*>(dtAlloc(layer.size(), DT_ALLOC_PERM));
        if (!data) throw std::runtime_error("out of memory for navigation tiles");
        std::copy(layer.begin(), layer.end(), data);
        dtCompressedTileRef ref = 0;
        if (dtStatusFailed(rt->cache->addTile(data, static_cast<int>(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, &ref))) {
            dtFree(data);
            throw std::runtime_error("a navigation tile layer was refused (duplicate or damaged)");
        }
        const auto* h = rt->cache->getTileByRef(ref)->header;
        if (h->tx >= d.tilesX || h->ty >= d.tilesZ) throw std::runtime_error("a navigation tile lies outside the mesh");
    }
    for (int ty = 0; ty < d.tilesZ; ++ty)
        for (int tx = 0; tx < d.tilesX; ++tx)
            if (dtStatusFailed(rt->cache->buildNavMeshTilesAt(tx, ty, rt->mesh.get())))
                throw std::runtime_error("building navigation tiles failed");

    const dtNavMesh* cmesh = rt->mesh.get();
    for (int i = 0; i < cmesh->getMaxTiles(); ++i)
        if (const dtMeshTile* t = cmesh->getTile(i); t && t->header) rt->polygons += t->header->polyCount;

    rt->query.reset(dtAllocNavMeshQuery());
    if (!rt->query || dtStatusFailed(rt->query->init(rt->mesh.get(), 4096)))
        throw std::runtime_error("cannot set up navigation queries");
    rt->crowd.reset(dtAllocCrowd());
    if (!rt->crowd || !rt->crowd->init(kMaxAgents + kMaxObstacles, std::max(s.agentRadius, 2.0f), rt->mesh.get()))
        throw std::runtime_error("cannot set up navigation agents");
    rt->filter.setIncludeFlags(navdetail::kWalkFlag);
    rt->filter.setExcludeFlags(0);
    // Avoidance looks ahead a short time only: with the library's default of 2.5 s agents brake
    // for every wall ahead of them, also for one well behind their destination.
    dtObstacleAvoidanceParams avoid = *rt->crowd->getObstacleAvoidanceParams(0);
    avoid.horizTime = 0.8f;
    rt->crowd->setObstacleAvoidanceParams(0, &avoid);
    rt->crowd->getEditableFilter(0)->setIncludeFlags(navdetail::kWalkFlag);
    rt->crowd->getEditableFilter(0)->setExcludeFlags(0);
    rt->extents = {s.agentRadius * 2 + cs, s.agentHeight, s.agentRadius * 2 + cs};

    unbindAll();
    for (auto& e : obstacles_) {
        e.refs.clear();
        e.crowd = -1;
        e.shape.clear();
    }
    rt_ = std::move(rt);
}

// ---- queries ------------------------------------------------------------------------------------

namespace {
bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

NavMeshPathStatus NavSystem::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path) {
    path.ClearCorners();
    if (!finite(from) || !finite(to)) return path.status;
    ensureMesh();
    if (!rt_) return path.status;
    syncObstacles();
    glm::vec3 start, end;
    dtPolyRef startRef = rt_->nearest(from, rt_->extents, start);
    dtPolyRef endRef = rt_->nearest(to, rt_->extents, end);
    if (!startRef || !endRef) return path.status;
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    bool partial = false;
    int n = rt_->plan(startRef, start, endRef, end, polys.data(), kMaxPathPolys, partial);
    if (n == 0) return path.status;
    path.corners = rt_->corners(start, end, polys.data(), n);
    if (path.corners.empty()) return path.status;
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return path.status;
}

std::optional<glm::vec3> NavSystem::SamplePosition(const glm::vec3& point, float radius) {
    if (!(radius > 0) || !std::isfinite(radius) || !finite(point)) return std::nullopt;
    ensureMesh();
    if (!rt_) return std::nullopt;
    syncObstacles();
    glm::vec3 onMesh;
    if (!rt_->nearest(point, glm::vec3(radius), onMesh)) return std::nullopt;
    if (glm::distance(onMesh, point) > radius) return std::nullopt;
    return onMesh;
}

// ---- obstacles ----------------------------------------------------------------------------------

void NavSystem::obstacleChanged(NavMeshObstacle* o) {
    for (auto& e : obstacles_)
        if (e.key == o && e.obstacle) return;
    obstacles_.push_back({Ref<NavMeshObstacle>(o), o, {}, -1, {}});
}

namespace {

// {kind, x, y, z, a, b, c, yaw}: kind 0 cylinder (bottom centre, radius, height), 1 box (centre,
// half extents, yaw about +Y in radians).
std::vector<float> shapeOf(const NavMeshObstacle& o) {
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

// The library cuts one obstacle into at most eight tile layers; a long box (a wall, a row of
// shelves) is cut as pieces no wider than half a tile, so that each touches at most 2 x 2 tiles.
std::vector<std::vector<float>> carvePieces(const std::vector<float>& shape, float tileWidth) {
    if (shape[0] == 0) return {shape};
    const float most = tileWidth * 0.5f;
    int nx = std::max(1, static_cast<int>(std::ceil(shape[4] * 2 / most)));
    int nz = std::max(1, static_cast<int>(std::ceil(shape[6] * 2 / most)));
    nx = std::min(nx, 64);
    nz = std::min(nz, 64);
    const float yaw = shape[7];
    const glm::vec3 ax(std::cos(yaw), 0, -std::sin(yaw)), az(std::sin(yaw), 0, std::cos(yaw));
    std::vector<std::vector<float>> out;
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k) {
            float ox = -shape[4] + shape[4] * (2 * i + 1) / nx;
            float oz = -shape[6] + shape[6] * (2 * k + 1) / nz;
            glm::vec3 c = glm::vec3(shape[1], shape[2], shape[3]) + ax * ox + az * oz;
            out.push_back({1, c.x, c.y, c.z, shape[4] / nx, shape[5], shape[6] / nz, yaw});
        }
    return out;
}

}  // namespace

void NavSystem::syncObstacles() {
    if (!rt_ || obstacles_.empty()) return;
    dtTileCache& cache = *rt_->cache;
    bool changed = false;
    auto flush = [&] {
        bool upToDate = false;
        for (int i = 0; i < 1000 && !upToDate; ++i)
            if (dtStatusFailed(cache.update(0, rt_->mesh.get(), &upToDate))) break;
    };
    for (auto& e : obstacles_) {
        NavMeshObstacle* o = e.obstacle.get();
        bool on = o && o->isActiveAndEnabled();
        bool carve = on && o->carving;
        std::vector<float> shape = on ? shapeOf(*o) : std::vector<float>{};
        bool carved = !e.refs.empty(), standing = e.crowd >= 0;
        auto uncarve = [&] {
            for (dtObstacleRef r : e.refs)
                if (dtStatusFailed(cache.removeObstacle(r))) {
                    flush();
                    cache.removeObstacle(r);
                }
            e.refs.clear();
        };
        if ((carved && (!carve || shape != e.shape)) || (standing && (carve || !on || shape != e.shape))) {
            if (carved) {
                uncarve();
                changed = true;
            }
            if (standing) rt_->crowd->removeAgent(e.crowd);
            e.crowd = -1;
            e.shape.clear();
        }
        if (carve && e.refs.empty()) {
            bool ok = true, tooWide = false;
            for (const auto& piece : carvePieces(shape, settings_.tileSize * settings_.cs())) {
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
                changed = true;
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
            if (e.crowd < 0) Log::Error("navigation: ", o->object()->path(), ": no room for the obstacle among agents");
        }
    }
    obstacles_.erase(std::remove_if(obstacles_.begin(), obstacles_.end(),
                                    [](const ObstacleEntry& e) { return !e.obstacle && e.refs.empty() && e.crowd < 0; }),
                     obstacles_.end());
    if (changed) {
        flush();
        replanAgents();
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

// ---- agents -------------------------------------------------------------------------------------

int NavSystem::crowdIndexOf(const NavMeshAgent* a) const {
    for (const auto& e : agents_)
        if (e.key == a && e.agent) return e.crowd;
    return -1;
}

void NavSystem::agentEnabled(NavMeshAgent* a) {
    for (auto& e : agents_)
        if (e.key == a && e.agent) return;
    agents_.push_back({Ref<NavMeshAgent>(a), a, -1});
}

void NavSystem::agentDisabled(NavMeshAgent* a) {
    unbind(a);
    agents_.erase(std::remove_if(agents_.begin(), agents_.end(), [&](const AgentEntry& e) { return e.key == a; }),
                  agents_.end());
}

void NavSystem::unbind(NavMeshAgent* a) {
    for (auto& e : agents_) {
        if (e.key != a) continue;
        if (e.crowd >= 0 && rt_) rt_->crowd->removeAgent(e.crowd);
        e.crowd = -1;
    }
    a->hasPath_ = false;
    a->arrived_ = false;
    a->bound_ = false;
    a->status_ = NavMeshPathStatus::PathInvalid;
}

void NavSystem::unbindAll() {
    for (auto& e : agents_) {
        if (e.crowd >= 0 && rt_) rt_->crowd->removeAgent(e.crowd);
        e.crowd = -1;
        e.refused = false;
        if (NavMeshAgent* a = e.agent.get()) {
            a->hasPath_ = false;
            a->arrived_ = false;
            a->bound_ = false;
            a->status_ = NavMeshPathStatus::PathInvalid;
        }
    }
}

bool NavSystem::bindAgent(NavMeshAgent* a) {
    ensureMesh();
    if (!rt_) return false;
    AgentEntry* entry = nullptr;
    for (auto& e : agents_)
        if (e.key == a && e.agent) entry = &e;
    if (!entry) return false;
    if (entry->crowd >= 0) return true;
    dtCrowdAgentParams p{};
    p.radius = settings_.agentRadius;
    p.height = settings_.agentHeight;
    p.maxAcceleration = std::max(0.0f, a->acceleration);
    p.maxSpeed = a->isStopped ? 0.0f : std::max(0.0f, a->speed);
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    glm::vec3 body = a->transform()->position();
    int bound = static_cast<int>(std::count_if(agents_.begin(), agents_.end(), [](const AgentEntry& e) { return e.crowd >= 0; }));
    int idx = bound < kMaxAgents ? rt_->crowd->addAgent(fp(body), &p) : -1;
    if (idx < 0) {
        if (!entry->refused)
            Log::Error("navigation: ", a->object()->path(), ": too many agents (at most ", kMaxAgents,
                       "; raise NavSystem::kMaxAgents)");
        entry->refused = true;
        return false;
    }
    entry->crowd = idx;
    a->lastSim_ = vec(rt_->crowd->getAgent(idx)->npos);
    a->writtenVersion_ = a->transform()->version();
    a->bound_ = true;
    a->hasPath_ = false;
    a->arrived_ = false;
    a->status_ = NavMeshPathStatus::PathInvalid;
    return true;
}

bool NavSystem::planAgent(NavMeshAgent* a, const glm::vec3& target) {
    int idx = crowdIndexOf(a);
    if (idx < 0) return false;
    dtCrowdAgent* ag = rt_->crowd->getEditableAgent(idx);
    a->destination_ = target;
    a->hasPath_ = false;
    a->arrived_ = false;
    a->status_ = NavMeshPathStatus::PathInvalid;

    glm::vec3 start = vec(ag->npos);
    dtPolyRef startRef = ag->corridor.getFirstPoly();
    if (ag->state != DT_CROWDAGENT_STATE_WALKING || !startRef || !rt_->mesh->isValidPolyRef(startRef)) {
        // Bound off the mesh, or its polygon was carved away: start from the nearest point.
        glm::vec3 onMesh;
        startRef = rt_->nearest(start, rt_->extents, onMesh);
        if (startRef) {
            start = onMesh;
            dtVcopy(ag->npos, fp(start));
            ag->corridor.reset(startRef, fp(start));
            ag->state = DT_CROWDAGENT_STATE_WALKING;
        }
    }
    glm::vec3 end;
    dtPolyRef endRef = startRef ? rt_->nearest(target, rt_->extents, end) : 0;
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    bool partial = false;
    int n = endRef ? rt_->plan(startRef, start, endRef, end, polys.data(), kMaxPathPolys, partial) : 0;
    if (n == 0) {
        rt_->crowd->resetMoveTarget(idx);
        return false;
    }
    int kept = std::min(n, kMaxCorridor);
    glm::vec3 corridorEnd = end;
    if (kept < n) {
        float c[3];
        rt_->query->closestPointOnPoly(polys[kept - 1], fp(end), c, nullptr);
        corridorEnd = vec(c);
    }
    ag->corridor.reset(startRef, fp(start));
    ag->corridor.setCorridor(fp(corridorEnd), polys.data(), kept);
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetRef = polys[kept - 1];
    dtVcopy(ag->targetPos, fp(corridorEnd));
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->partial = partial || kept < n;
    a->hasPath_ = true;
    a->pathEnd_ = end;
    a->status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    // Already there: a destination set again every frame must not make an arrived agent creep.
    a->arrived_ = agentRemainingDistance(a) <= std::max(a->stoppingDistance, kArrivalTolerance);
    return true;
}

bool NavSystem::setAgentDestination(NavMeshAgent* a, const glm::vec3& target) {
    if (!finite(target)) return false;
    if (!bindAgent(a)) return false;
    syncObstacles();
    return planAgent(a, target);
}

void NavSystem::replanAgents() {
    for (auto& e : agents_) {
        NavMeshAgent* a = e.agent.get();
        if (a && e.crowd >= 0 && a->hasPath_) planAgent(a, a->destination_);
    }
}

void NavSystem::resetAgentPath(NavMeshAgent* a) {
    int idx = crowdIndexOf(a);
    if (idx >= 0) rt_->crowd->resetMoveTarget(idx);
    a->hasPath_ = false;
    a->arrived_ = false;
    a->status_ = NavMeshPathStatus::PathInvalid;
}

bool NavSystem::warpAgent(NavMeshAgent* a, const glm::vec3& pos) {
    if (!finite(pos) || !bindAgent(a)) return false;
    glm::vec3 onMesh;
    if (!rt_->nearest(pos, rt_->extents, onMesh)) return false;
    for (auto& e : agents_) {
        if (e.key != a || e.crowd < 0) continue;
        rt_->crowd->removeAgent(e.crowd);
        e.crowd = -1;
    }
    a->transform()->setPosition(onMesh);
    a->bound_ = false;
    return bindAgent(a);
}

float NavSystem::agentRemainingDistance(const NavMeshAgent* a) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    int idx = crowdIndexOf(a);
    if (idx < 0 || !a->hasPath_) return inf;
    const dtCrowdAgent* ag = rt_->crowd->getAgent(idx);
    glm::vec3 pos = vec(ag->npos);
    const dtPathCorridor& c = ag->corridor;
    if (c.getPathCount() == 0) return glm::distance(pos, a->pathEnd_);
    std::vector<glm::vec3> pts = rt_->corners(pos, vec(c.getTarget()), c.getPath(), c.getPathCount());
    float d = 0;
    glm::vec3 prev = pos;
    for (const auto& p : pts) {
        d += glm::distance(prev, p);
        prev = p;
    }
    // A path cut short for the corridor continues in a straight line to its true end.
    d += glm::distance(prev, a->pathEnd_);
    return d;
}

glm::vec3 NavSystem::agentVelocity(const NavMeshAgent* a) const {
    int idx = crowdIndexOf(a);
    if (idx < 0 || !rt_) return glm::vec3(0);
    return vec(rt_->crowd->getAgent(idx)->vel);
}

std::optional<glm::vec3> NavSystem::agentSimPosition(const NavMeshAgent* a) const {
    int idx = crowdIndexOf(a);
    if (idx < 0 || !rt_) return std::nullopt;
    return vec(rt_->crowd->getAgent(idx)->npos);
}

// ---- the frame ----------------------------------------------------------------------------------

void NavSystem::animate(float dt) {
    agents_.erase(std::remove_if(agents_.begin(), agents_.end(),
                                 [&](const AgentEntry& e) {
                                     if (e.agent) return false;
                                     if (e.crowd >= 0 && rt_) rt_->crowd->removeAgent(e.crowd);
                                     return true;
                                 }),
                  agents_.end());
    if (agents_.empty() && obstacles_.empty()) return;
    ensureMesh();
    if (!rt_) return;
    syncObstacles();
    dtCrowd& crowd = *rt_->crowd;

    std::vector<NavMeshAgent*> moving;
    for (auto& e : std::vector<AgentEntry>(agents_)) {
        NavMeshAgent* a = e.agent.get();
        if (!a || !a->isActiveAndEnabled()) continue;
        if (e.crowd < 0) {
            if (!bindAgent(a)) continue;
        } else if (a->updatePosition && a->writtenVersion_ != a->transform()->version()) {
            // The body was moved by someone else (or updatePosition was off): the agent follows it.
            bool hadPath = a->hasPath_;
            glm::vec3 dest = a->destination_;
            unbind(a);
            if (!bindAgent(a)) continue;
            if (hadPath) planAgent(a, dest);
        }
        int idx = crowdIndexOf(a);
        dtCrowdAgent* ag = crowd.getEditableAgent(idx);
        dtCrowdAgentParams p = ag->params;
        p.maxAcceleration = std::max(0.0f, a->acceleration);
        p.maxSpeed = (a->isStopped || a->arrived_) ? 0.0f : std::max(0.0f, a->speed);
        crowd.updateAgentParameters(idx, &p);
        if (a->isStopped || a->arrived_) {
            dtVset(ag->vel, 0, 0, 0);
            dtVset(ag->nvel, 0, 0, 0);
            dtVset(ag->dvel, 0, 0, 0);
        }
        moving.push_back(a);
    }
    holdStandIns();
    if (dt > 0) crowd.update(dt, nullptr);
    holdStandIns();

    for (NavMeshAgent* a : moving) {
        int idx = crowdIndexOf(a);
        if (idx < 0) continue;
        dtCrowdAgent* ag = crowd.getEditableAgent(idx);
        if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            a->hasPath_ = false;
            a->status_ = NavMeshPathStatus::PathInvalid;
        }
        if (a->hasPath_ && !a->arrived_ &&
            agentRemainingDistance(a) <= std::max(a->stoppingDistance, kArrivalTolerance)) {
            a->arrived_ = true;
            dtVset(ag->vel, 0, 0, 0);
            dtVset(ag->nvel, 0, 0, 0);
            dtVset(ag->dvel, 0, 0, 0);
        }
        glm::vec3 sim = vec(ag->npos);
        Transform* t = a->transform();
        if (a->updatePosition && glm::distance(sim, a->lastSim_) > 1e-5f) t->setPosition(sim);
        a->lastSim_ = sim;
        glm::vec3 v = vec(ag->vel);
        if (a->updateRotation && a->angularSpeed > 0 && (v.x * v.x + v.z * v.z) > 1e-4f) {
            glm::vec3 f = t->forward();
            float yaw = std::atan2(f.x, f.z);
            float want = std::atan2(v.x, v.z);
            float diff = std::remainder(want - yaw, 2.0f * glm::pi<float>());
            float step = glm::radians(a->angularSpeed) * dt;
            yaw += std::clamp(diff, -step, step);
            t->setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
        }
        // While the agent does not drive the body, the next switch-on re-binds it to the body.
        a->writtenVersion_ = a->updatePosition ? t->version() : 0;
    }
}

}  // namespace eng
