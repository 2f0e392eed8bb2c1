// The navigation system: bakes the walkable mesh, carves obstacles into it and moves agents.
//
// Limits and budget: at most 128 agents and 256 obstacles at once; a house-sized scene bakes in
// about 8-12 ms (on several threads) and loads from its cache in about 2 ms; a walking agent costs about 10 us per
// frame. Agents advance in the animate stage, after animation.
//
// When a scene loads, the system collects world-space triangles from its static sources (one
// function per kind: static colliders, NavMeshSource components), hashes them with the
// project's "navigation" settings, and loads Name.<hash>.navcache beside the scene file, or
// bakes and writes it. A missing, damaged or stale cache is rebuilt, never an error. A scene
// without static geometry gets an empty mesh and no cache file. Reading the cache and baking
// run on a worker thread; the mesh is installed when first needed (a query, an agent, an
// obstacle, baked(), lastBake()), waiting for the worker then, so runs stay alike.
#pragma once

#include <array>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/nav/NavBuild.h"
#include "engine/nav/NavMesh.h"

namespace eng {

class NavMeshAgent;
class NavMeshObstacle;

// Sources of walkable geometry; each appends world-space triangles.
void CollectStaticColliders(World& w, NavTriangles& out);
void CollectNavMeshSources(World& w, NavTriangles& out);

struct NavBakeInfo {
    bool fromCache = false;
    std::string cacheFile;  // empty when the scene has no file to sit beside
    std::string hash;
    std::string cacheProblem;  // why the cache was not used (missing, damaged, other content)
    size_t triangles = 0;
    size_t layers = 0;
    int polygons = 0;
};

class NavSystem final : public System {
public:
    static constexpr int kMaxAgents = 128;
    static constexpr int kMaxObstacles = 256;

    explicit NavSystem(World& w);
    ~NavSystem() override;

    // After animation systems.
    SystemOrder order() const override { return SystemOrder::Navigation; }
    void animate(float dt) override;
    void sceneUnloading() override;
    void sceneLoaded(const std::string& sceneFile) override;

    // Collects the static sources of the world and builds the mesh now (from the cache beside
    // sceneFile when it matches; sceneFile is content-relative or absolute, empty = no cache).
    // Agents are re-bound where their bodies stand. Throws ContentError for bad settings in
    // the project file. Expensive: a full bake when the cache misses.
    void Bake(const std::string& sceneFile = {});
    // Builds the mesh from given triangles (no cache).
    void BakeTriangles(const NavTriangles& tris);
    // These three wait for a bake still running.
    bool baked();
    const NavBakeInfo& lastBake();
    // Full voxelisations done by this system (a cache hit does not count).
    int voxelisations();
    // Agents planned again because obstacles changed the mesh under their corridor.
    int replans() const { return replans_; }
    const NavBuildSettings& settings() const { return settings_; }

    NavMeshPathStatus CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path);
    std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float radius);

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    struct Runtime;
    struct ChangedArea;

    // For NavMeshAgent and NavMeshObstacle.
    void agentEnabled(NavMeshAgent* a);
    void agentDisabled(NavMeshAgent* a);
    void obstacleChanged(NavMeshObstacle* o);
    bool bindAgent(NavMeshAgent* a);
    bool setAgentDestination(NavMeshAgent* a, const glm::vec3& target);
    void resetAgentPath(NavMeshAgent* a);
    bool warpAgent(NavMeshAgent* a, const glm::vec3& pos);
    float agentRemainingDistance(const NavMeshAgent* a);
    glm::vec3 agentVelocity(const NavMeshAgent* a) const;
    std::optional<glm::vec3> agentSimPosition(const NavMeshAgent* a) const;

    struct BakeJob;
    struct BakeResult;
    // On the main thread: settings, sources and hash. The job (cache, bake, cache write)
    // touches nothing of the world and may run on a worker.
    BakeJob prepareBake(const std::string& sceneFile);
    static BakeResult runBake(BakeJob job);
    void finishBake(BakeResult r);
    void finishPendingBake();
    void dropPendingBake();
    void ensureMesh();
    void install(const NavBakedData& d);
    // frame: the once-a-frame call (agents' step), which also tells resting obstacles.
    void syncObstacles(bool frame = false);
    // Agents whose corridor crosses a changed area plan again (and those with partial paths,
    // which a mended cut may complete).
    void replanAgents(const std::vector<ChangedArea>& changed);
    bool planAgent(NavMeshAgent* a, const glm::vec3& target);
    void unbindAll();
    void unbind(NavMeshAgent* a);
    int crowdIndexOf(const NavMeshAgent* a) const;

    World& world_;
    NavBuildSettings settings_;
    NavBakeInfo info_;
    int voxelisations_ = 0;
    int replans_ = 0;
    bool attempted_ = false;                                // a bake ran (or failed) for this scene
    std::unique_ptr<std::future<BakeResult>> pendingBake_;  // started by sceneLoaded, taken when needed
    std::unique_ptr<Runtime> rt_;

    struct AgentEntry {
        Ref<NavMeshAgent> agent;
        const NavMeshAgent* key = nullptr;
        int crowd = -1;
        bool refused = false;  // no room: reported once
    };
    // {kind, x, y, z, a, b, c, yaw}: kind 0 cylinder (bottom centre, radius, height), 1 box
    // (centre, half extents, yaw about +Y in radians).
    using ObstacleShape = std::array<float, 8>;
    struct ObstacleEntry {
        Ref<NavMeshObstacle> obstacle;
        const NavMeshObstacle* key = nullptr;
        std::vector<unsigned> refs;  // tile-cache obstacles (pieces), empty when not carved
        int crowd = -1;              // stand-in agent of a non-carving obstacle
        bool hasShape = false;
        ObstacleShape shape{};     // what was carved or stood in, to notice moves
        ObstacleShape lastSeen{};  // as the last frame saw it, to notice it came to rest
    };
    // Where the mesh was cut or mended since agents last re-planned (x, z bounds).
    struct ChangedArea {
        float minX, minZ, maxX, maxZ;
    };
    void holdStandIns();
    void setCrowd(AgentEntry& e, int idx);  // the entry's and the agent's
    std::vector<AgentEntry> agents_;
    std::vector<NavMeshAgent*> moving_;  // reused storage of the frame's walking agents
    std::vector<ObstacleEntry> obstacles_;
    std::vector<ChangedArea> changedAreas_;  // storage of syncObstacles
    std::vector<ObstacleShape> pieces_;
    bool obstaclesDirty_ = false;
};

}  // namespace eng
