// Baking: the mesh built (or read from its cache) when a scene loads, and installed with its
// tile cache, query and crowd.
#include "engine/nav/NavBake.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Trace.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"

namespace eng {

using namespace navdetail;

namespace {

// Smallest power of two that is not below v: 5 gives 8, 8 stays 8, and 0 and 1 both give 1.
unsigned nextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}
// Base-2 logarithm rounded down, counted by shifts: 8 gives 3, and 0 or 1 gives 0. install()
// passes it powers of two, for which the result is exact.
unsigned log2u(unsigned v) {
    unsigned r = 0;
    while (v >>= 1) ++r;
    return r;
}

}  // namespace

// ---- building ------------------------------------------------------------------------------------

void NavSystem::sceneUnloading() {
    // The worker is waited for first, so that no result for the old scene can be installed later.
    dropPendingBake();
    unbindAll();
    // The entries themselves stay; they only forget what they held of the old tile cache and
    // crowd, which rt_ is about to destroy.
    for (auto& e : obstacles_) {
        e.refs.clear();
        e.crowd = -1;
        e.hasShape = false;
    }
    rt_.reset();
    // Lets ensureMesh() bake again for the next scene.
    attempted_ = false;
    info_ = {};
}

void NavSystem::sceneLoaded(const std::string& sceneFile) {
    dropPendingBake();
    try {
        // prepareBake() is an argument here, so it reads the world on the calling thread; only
        // runBake() goes to the worker, with a job that carries its own input.
        pendingBake_ = std::make_unique<std::future<BakeResult>>(
            std::async(std::launch::async, &NavSystem::runBake, prepareBake(sceneFile)));
    } catch (const std::exception& e) {
        Log::Error("navigation: ", e.what());
    }
}

void NavSystem::ensureMesh() {
    // A bake already started is finished, not repeated. Without one, attempted_ keeps a scene
    // whose bake failed from being baked again at each call.
    if (pendingBake_) {
        finishPendingBake();
        return;
    }
    if (rt_ || attempted_) return;
    try {
        Bake(world_.activeScene().file);
    } catch (const std::exception& e) {
        Log::Error("navigation: ", e.what());
    }
}

void NavSystem::finishPendingBake() {
    if (!pendingBake_) return;
    // Moved out before get(), which blocks until the worker is done and rethrows its exception;
    // pendingBake_ is then empty on either outcome.
    auto job = std::move(pendingBake_);
    try {
        finishBake(job->get());
    } catch (const std::exception& e) {
        Log::Error("navigation: ", e.what());
    }
}

void NavSystem::dropPendingBake() {
    // Its work is left to finish: a cache it writes stays good for the next load.
    if (pendingBake_) pendingBake_->wait();
    pendingBake_.reset();
}

// The same stages as the background bake, run in a row on the caller's thread; exceptions reach
// the caller instead of the log.
void NavSystem::Bake(const std::string& sceneFile) {
    dropPendingBake();
    finishBake(runBake(prepareBake(sceneFile)));
}

NavSystem::BakeJob NavSystem::prepareBake(const std::string& sceneFile) {
    // Set before anything here can throw, so that bad settings are not reported again at each
    // ensureMesh().
    attempted_ = true;
    settings_ = NavBuildSettings::FromJson(world_.project().navigation, "project.json");
    BakeJob job;
    job.sceneFile = sceneFile;
    job.settings = settings_;
    CollectStaticColliders(world_, job.tris);
    CollectNavMeshSources(world_, job.tris);
    job.info.triangles = job.tris.triangleCount();
    // The hash covers triangles and settings, so a change to either leads to another cache file.
    // When cacheFile stays empty, runBake() and bakeAndStore() leave the disk alone.
    job.info.hash = NavContentHash(job.tris, settings_);
    // Nothing to walk on, nothing worth a file.
    if (!sceneFile.empty() && job.info.triangles > 0)
        job.info.cacheFile = NavCachePath(world_.assets().fullPath(sceneFile), job.info.hash);
    return job;
}

// Works on the job it is given and on no member of the system, which lets it run on a worker.
NavSystem::BakeResult NavSystem::runBake(BakeJob job) {
    BakeResult r;
    r.job = std::move(job);
    const NavBakeInfo& info = r.job.info;
    if (!info.cacheFile.empty()) {
        r.cached = ReadNavCache(info.cacheFile, info.hash, &r.problem);
        // The checksum has passed by now; this asks whether each layer also fits the current tile
        // size before the library gets it.
        if (r.cached && !std::all_of(r.cached->layers.begin(), r.cached->layers.end(),
                                     [&](const auto& l) { return NavLayerLooksValid(l, r.job.settings); })) {
            r.cached.reset();
            r.problem = info.cacheFile + ": damaged tile data";
        }
        // Lets finishBake() tell a rejected cache, which gets a warning, from one that was simply
        // not there.
        r.cacheExisted = std::filesystem::exists(info.cacheFile);
    }
    if (!r.cached) r.bakeAndStore();
    return r;
}

// Installs the cached data if it can, else the baked data, and sets info_ only once one of them is
// in place. If the last install() throws, info_ and rt_ stay as they were.
void NavSystem::finishBake(BakeResult r) {
    NavBakeInfo info = r.job.info;
    if (r.cached) {
        try {
            install(*r.cached);
            info.fromCache = true;
            info.layers = r.cached->layers.size();
        } catch (const std::exception& e) {
            r.problem = info.cacheFile + ": " + e.what();
        }
    }
    if (!info.fromCache) {
        if (r.cacheExisted) Log::Warn("navigation: cache ignored and rebuilt: ", r.problem);
        info.cacheProblem = r.problem;
        if (!r.voxelised) r.bakeAndStore();  // the cache read well but would not install
        for (const std::string& w : r.bakeWarnings) Log::Warn(w);
        ++voxelisations_;
        install(r.baked);
        if (!r.writeError.empty()) Log::Warn("navigation: ", r.writeError);
        info.layers = r.baked.layers.size();
    }
    info.polygons = rt_->polygons;
    info_ = info;
    Trace::Record("navmesh", {{"file", r.job.sceneFile},
                              {"cached", info.fromCache},
                              {"triangles", info.triangles},
                              {"polygons", info.polygons}});
}

// Bakes the given triangles at once without reading or writing a cache; the hash is still recorded
// in info_.
void NavSystem::BakeTriangles(const NavTriangles& tris) {
    dropPendingBake();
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
    // Built aside and moved into rt_ at the very end; an exception on the way destroys only this
    // one.
    auto rt = std::make_unique<Runtime>();
    const NavBuildSettings& s = settings_;
    const float cs = s.cs(), ch = s.ch();

    // One slot at least, even without layers. Five layers give 8 slots and 3 tile bits.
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
    // World units here, cells in the tile cache above; origin and tile size must agree, or the
    // built tiles would not line up.
    mp.tileWidth = s.tileSize * cs;
    mp.tileHeight = s.tileSize * cs;
    mp.maxTiles = static_cast<int>(layerSlots);
    // Tile and polygon numbers share 22 bits, which leaves 10 of a 32-bit reference for the
    // library's salt. With 3 tile bits a tile may hold 1 << 19 polygons; at the limit of 14 bits,
    // 256.
    mp.maxPolys = 1 << (22 - tileBits);
    rt->mesh.reset(dtAllocNavMesh());
    if (!rt->mesh || dtStatusFailed(rt->mesh->init(&mp))) throw std::runtime_error("cannot set up the navigation mesh");

    for (const auto& layer : d.layers) {
        if (!NavLayerLooksValid(layer, s)) throw std::runtime_error("a navigation tile layer is damaged");
        // Taken from dtAlloc because the cache releases it with dtFree. Ownership passes only when
        // addTile() succeeds, hence the dtFree on failure.
        auto* data = static_cast<unsigned char*>(dtAlloc(layer.size(), DT_ALLOC_PERM));
        if (!data) throw std::runtime_error("out of memory for navigation tiles");
        std::copy(layer.begin(), layer.end(), data);
        dtCompressedTileRef ref = 0;
        if (dtStatusFailed(
                rt->cache->addTile(data, static_cast<int>(layer.size()), DT_COMPRESSEDTILE_FREE_DATA, &ref))) {
            dtFree(data);
            throw std::runtime_error("a navigation tile layer was refused (duplicate or damaged)");
        }
        // The check before adding only rules out negative coordinates; a tile past the grid would
        // be skipped by the loop below.
        const auto* h = rt->cache->getTileByRef(ref)->header;
        if (h->tx >= d.tilesX || h->ty >= d.tilesZ) throw std::runtime_error("a navigation tile lies outside the mesh");
    }
    for (int ty = 0; ty < d.tilesZ; ++ty)
        for (int tx = 0; tx < d.tilesX; ++tx)
            if (dtStatusFailed(rt->cache->buildNavMeshTilesAt(tx, ty, rt->mesh.get())))
                throw std::runtime_error("building navigation tiles failed");

    // The const pointer selects the public getTile(). Slots not in use have no header.
    const dtNavMesh* cmesh = rt->mesh.get();
    for (int i = 0; i < cmesh->getMaxTiles(); ++i)
        if (const dtMeshTile* t = cmesh->getTile(i); t && t->header) rt->polygons += t->header->polyCount;

    rt->query.reset(dtAllocNavMeshQuery());
    if (!rt->query || dtStatusFailed(rt->query->init(rt->mesh.get(), 4096)))
        throw std::runtime_error("cannot set up navigation queries");
    rt->crowd.reset(dtAllocCrowd());
    if (!rt->crowd || !rt->crowd->init(kMaxAgents + kMaxObstacles, std::max(s.agentRadius, 2.0f), rt->mesh.get()))
        throw std::runtime_error("cannot set up navigation agents");
    // WalkableFlags gives kWalkFlag to walkable polygons and 0 to the rest, so asking for the flag
    // keeps paths off the others.
    rt->filter.setIncludeFlags(navdetail::kWalkFlag);
    rt->filter.setExcludeFlags(0);
    // Avoidance looks ahead a short time only: with the library's default of 2.5 s agents brake
    // for every wall ahead of them, also for one well behind their destination.
    dtObstacleAvoidanceParams avoid = *rt->crowd->getObstacleAvoidanceParams(0);
    avoid.horizTime = 0.8f;
    rt->crowd->setObstacleAvoidanceParams(0, &avoid);
    rt->crowd->getEditableFilter(0)->setIncludeFlags(navdetail::kWalkFlag);
    rt->crowd->getEditableFilter(0)->setExcludeFlags(0);
    // With a radius of 0.5 and cells of 0.25, a point may snap to the mesh up to 1.25 away along x
    // and z.
    rt->extents = {s.agentRadius * 2 + cs, s.agentHeight, s.agentRadius * 2 + cs};

    // Kept after the last step that can throw, so that a failed install leaves agents and
    // obstacles tied to the old mesh.
    unbindAll();
    for (auto& e : obstacles_) {
        e.refs.clear();
        e.crowd = -1;
        e.hasShape = false;
    }
    rt_ = std::move(rt);
}

}  // namespace eng
