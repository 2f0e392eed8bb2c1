// Inside engine/nav only: what a bake installs, the run-time mesh with its tile cache, query and
// crowd, and the small helpers the system's parts share. It includes the library headers, which
// nothing outside this folder may see.
#pragma once

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>

#include <cmath>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/nav/NavDetail.h"
#include "engine/nav/NavSystem.h"

namespace eng {

namespace navdetail {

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

inline const float* fp(const glm::vec3& v) { return &v.x; }
inline glm::vec3 vec(const float* p) { return {p[0], p[1], p[2]}; }
inline bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace navdetail

// A bake between the main thread, which collects its input, and the worker that runs it.
struct NavSystem::BakeJob {
    std::string sceneFile;
    NavBuildSettings settings;
    NavTriangles tris;
    NavBakeInfo info;  // triangles, hash and cache file so far
};

struct NavSystem::BakeResult {
    BakeJob job;
    std::optional<NavBakedData> cached;  // read and checked, still to be installed
    NavBakedData baked;
    bool voxelised = false;
    bool cacheExisted = false;
    std::string problem;     // why the cache was not used
    std::string writeError;  // why the new cache could not be written
    std::vector<std::string> bakeWarnings;

    // Voxelises and writes the cache; safe on a worker.
    void bakeAndStore() {
        baked = BakeNavData(job.tris, job.settings, &bakeWarnings);
        voxelised = true;
        if (!job.info.cacheFile.empty()) WriteNavCache(job.info.cacheFile, job.info.hash, baked, &writeError);
    }
};

struct NavSystem::Runtime {
    // The allocator, compressor and mesh process must outlive the tile cache; members are
    // destroyed in reverse order.
    dtTileCacheAlloc alloc;
    navdetail::PlainCompressor comp;
    navdetail::WalkableFlags process;
    std::unique_ptr<dtNavMesh, navdetail::MeshDel> mesh;
    std::unique_ptr<dtTileCache, navdetail::CacheDel> cache;
    std::unique_ptr<dtNavMeshQuery, navdetail::QueryDel> query;
    std::unique_ptr<dtCrowd, navdetail::CrowdDel> crowd;
    dtQueryFilter filter;
    glm::vec3 extents{1};  // half extents for snapping points to the mesh
    int polygons = 0;

    // Nearest polygon to p within the extents; 0 when none.
    dtPolyRef nearest(const glm::vec3& p, const glm::vec3& ext, glm::vec3& onMesh) const {
        dtPolyRef ref = 0;
        float out[3];
        if (dtStatusFailed(query->findNearestPoly(navdetail::fp(p), navdetail::fp(ext), &filter, &ref, out)) || !ref)
            return 0;
        onMesh = navdetail::vec(out);
        return ref;
    }

    // Polygons from start to the reachable point nearest to end. Returns the count; partial
    // tells whether end was reached.
    int plan(dtPolyRef startRef, const glm::vec3& start, dtPolyRef endRef, glm::vec3& end, dtPolyRef* polys,
             int maxPolys, bool& partial) const {
        int n = 0;
        dtStatus st =
            query->findPath(startRef, endRef, navdetail::fp(start), navdetail::fp(end), &filter, polys, &n, maxPolys);
        if (dtStatusFailed(st) || n == 0) return 0;
        partial = polys[n - 1] != endRef;
        if (partial) {
            float c[3];
            if (dtStatusSucceed(query->closestPointOnPoly(polys[n - 1], navdetail::fp(end), c, nullptr)))
                end = navdetail::vec(c);
        }
        return n;
    }

    // The corners of the straight path through polys into out (its storage reused).
    void corners(const glm::vec3& start, const glm::vec3& end, const dtPolyRef* polys, int n,
                 std::vector<glm::vec3>& out) const {
        out.clear();
        int ns = straightPath(start, end, polys, n);
        for (int i = 0; i < ns; ++i) out.push_back(navdetail::vec(&cornerScratch[static_cast<size_t>(i) * 3]));
    }

    // The length of the straight path through polys from start to end; last is its final corner
    // (start when it has none). Allocates nothing: agents ask it every frame.
    float straightLength(const glm::vec3& start, const glm::vec3& end, const dtPolyRef* polys, int n,
                         glm::vec3& last) const {
        int ns = straightPath(start, end, polys, n);
        float d = 0;
        last = start;
        for (int i = 0; i < ns; ++i) {
            glm::vec3 p = navdetail::vec(&cornerScratch[static_cast<size_t>(i) * 3]);
            d += glm::distance(last, p);
            last = p;
        }
        return d;
    }

    // Reused storage for a plan's polygons (planning never nests).
    std::vector<dtPolyRef> pathScratch = std::vector<dtPolyRef>(navdetail::kMaxPathPolys);

private:
    // Fills cornerScratch; returns the number of corners.
    int straightPath(const glm::vec3& start, const glm::vec3& end, const dtPolyRef* polys, int n) const {
        if (n <= 0) return 0;
        int ns = 0;
        query->findStraightPath(navdetail::fp(start), navdetail::fp(end), polys, n, cornerScratch.data(), nullptr,
                                nullptr, &ns, navdetail::kMaxCorners);
        return ns;
    }
    mutable std::vector<float> cornerScratch = std::vector<float>(navdetail::kMaxCorners * 3);
};

}  // namespace eng
