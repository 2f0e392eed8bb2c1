/*
 * Turns world-space triangles into compressed tile-cache layers and keeps the result in a cache
 * file beside the scene. Settings are parsed and range-checked first, since later steps store cell
 * counts in single bytes. The bake cuts the ground into square tiles, voxelises them on several
 * threads and gathers their layers in tile order, so equal input gives equal data. A hash of
 * triangles and settings names the cache file and is stored inside it; reading checks that hash,
 * the sizes and a checksum before the data is used. Layers are stored uncompressed, which lets
 * their exact size be checked as well.
 */
#include "engine/nav/NavBuild.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/Reflect.h"
#include "engine/nav/NavDetail.h"
#include "engine/services/DataFolder.h"

namespace eng {

namespace navdetail {

// Stores the bytes as they are. NavLayerLooksValid() relies on this: a layer's size follows from
// its width and height alone, so a real compressor here would make that check fail.
dtStatus PlainCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                   const int maxCompressedSize, int* compressedSize) {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus PlainCompressor::decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                                     const int maxBufferSize, int* bufferSize) {
    // The library sizes the buffer from the layer header; a longer payload is damage.
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

// Run by the tile cache for each mesh tile it builds. A polygon left with flags 0 is refused by
// any filter that asks for kWalkFlag. The areas are not changed.
void WalkableFlags::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i)
        polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? kWalkFlag : 0;
}

}  // namespace navdetail

// ---- settings ----------------------------------------------------------------------------------

NavBuildSettings NavBuildSettings::FromJson(const nlohmann::json& j, const std::string& file) {
    NavBuildSettings s;
    if (j.is_null()) return s;
    auto fail = [&](const std::string& key, const std::string& what) {
        throw ContentError(file + ": navigation." + key + ": " + what);
    };
    if (!j.is_object()) throw ContentError(file + ": navigation: expected an object");
    // Reads one optional number into out, which keeps its default when the key is absent. loOpen
    // and hiOpen exclude the bound itself: agentSlope takes [0, 90), so 0 passes and 90 fails. The
    // test is made on the double, before narrowing to float.
    auto number = [&](const char* key, float& out, float lo, bool loOpen, float hi, bool hiOpen) {
        if (!j.contains(key)) return;
        const auto& v = j[key];
        if (!v.is_number()) fail(key, "expected a number");
        double d = v.get<double>();
        bool bad = !std::isfinite(d) || (loOpen ? d <= lo : d < lo) || (hiOpen ? d >= hi : d > hi);
        if (bad) {
            std::ostringstream m;
            m << "expected a value in " << (loOpen ? "(" : "[") << lo << ", " << hi << (hiOpen ? ")" : "]") << ", got "
              << d;
            fail(key, m.str());
        }
        out = static_cast<float>(d);
    };
    // Unknown keys are errors, so a misspelt setting is reported instead of silently leaving the
    // default in force. A new setting must be added to this list too.
    for (auto it = j.begin(); it != j.end(); ++it) {
        static const char* known[] = {"agentRadius", "agentHeight", "agentClimb", "agentSlope",
                                      "cellSize",    "cellHeight",  "tileSize"};
        if (std::none_of(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }))
            fail(it.key(), "unknown setting");
    }
    number("agentRadius", s.agentRadius, 0, true, 10, false);
    number("agentHeight", s.agentHeight, 0, true, 20, false);
    number("agentClimb", s.agentClimb, 0, false, 10, false);
    number("agentSlope", s.agentSlope, 0, false, 90, true);
    number("cellSize", s.cellSize, 0, true, 5, false);
    number("cellHeight", s.cellHeight, 0, true, 5, false);
    if (j.contains("tileSize")) {
        const auto& v = j["tileSize"];
        if (!v.is_number_integer()) fail("tileSize", "expected a whole number");
        // Read as long long so that a huge number is still compared with the range and not cut
        // down to an int first. The upper limit also matters to the layer header, which holds
        // width and height in one byte each.
        long long t = v.get<long long>();
        if (t < 16 || t > 252) fail("tileSize", "expected a value in [16, 252], got " + std::to_string(t));
        s.tileSize = static_cast<int>(t);
    }
    // Heights are stored per layer in one byte of cells; the agent must fit in that range.
    if (s.agentHeight / s.ch() > 250) fail("cellHeight", "too small for agentHeight (at most 250 cells tall)");
    if (s.agentRadius / s.cs() > 60) fail("cellSize", "too small for agentRadius (at most 60 cells wide)");
    return s;
}

// ---- triangles ---------------------------------------------------------------------------------

void NavTriangles::add(const std::vector<glm::vec3>& verts, const std::vector<std::uint32_t>& idx,
                       const glm::mat4& toWorld) {
    // Taken before the vertices are appended, to shift the mesh's own indices: with 100 vertices
    // already there, index 2 becomes 102.
    auto base = static_cast<std::uint32_t>(vertices.size());
    for (const auto& v : verts) vertices.push_back(glm::vec3(toWorld * glm::vec4(v, 1.0f)));
    // Mirroring transforms flip the winding; Recast only needs it for the slope test, which
    // reads the upward normal, so keep every triangle counter-clockwise seen from outside.
    bool flip = glm::determinant(glm::mat3(toWorld)) < 0;
    // Indices left over after the last full triple are ignored.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        std::uint32_t a = idx[i], b = idx[i + 1], c = idx[i + 2];
        // Tested against this mesh's own vertices, before base is added; otherwise a bad index
        // could land on a vertex of another mesh or past the end. Only the triangle concerned is
        // dropped.
        if (a >= verts.size() || b >= verts.size() || c >= verts.size()) continue;
        if (flip) std::swap(b, c);
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
}

void NavTriangles::add(const Mesh& mesh, const glm::mat4& toWorld) { add(mesh.vertices, mesh.indices, toWorld); }

// ---- the bake ----------------------------------------------------------------------------------

namespace {

// Passes on the library's errors and drops its other messages. With a sink the lines are collected
// for the caller, which is how bake threads keep theirs apart; with a null sink they go straight
// to the log. The sink is borrowed and must outlive the context.
struct RecastLog final : rcContext {
    explicit RecastLog(std::vector<std::string>* sink) : rcContext(true), sink_(sink) {}
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        std::string line = "navigation bake: " + std::string(msg, static_cast<size_t>(len));
        if (sink_)
            sink_->push_back(std::move(line));
        else
            Log::Warn(line);
    }

private:
    std::vector<std::string>* sink_;
};

// Recast objects must go back through the library's own free functions; these let unique_ptr do
// it, also when a bake step throws.
struct HeightfieldDel {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDel {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct LayerSetDel {
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

struct TileInput {
    std::vector<int> tris;  // indices of the triangles that touch the tile
};

}  // namespace

// Builds the layers of all tiles, row by row along x. Without triangles the result is empty.
// Library errors go to warnings, or to the log when it is null; a step that fails throws, and no
// partial result is returned.
NavBakedData BakeNavData(const NavTriangles& tris, const NavBuildSettings& s, std::vector<std::string>* warnings) {
    NavBakedData out;
    if (tris.indices.empty()) return out;

    const float cs = s.cs(), ch = s.ch();
    // Only vertices used by a triangle count, so stray ones cannot stretch the grid.
    glm::vec3 bmin = tris.vertices[tris.indices[0]], bmax = bmin;
    for (auto i : tris.indices) {
        bmin = glm::min(bmin, tris.vertices[i]);
        bmax = glm::max(bmax, tris.vertices[i]);
    }
    out.boundsMin = bmin;
    out.boundsMax = bmax;
    int gw = 0, gh = 0;
    rcCalcGridSize(&bmin.x, &bmax.x, cs, &gw, &gh);
    const int ts = s.tileSize;
    // Rounded up so that the last, partly filled tile is kept: 100 cells with tiles of 48 give
    // (100 + 47) / 48 = 3. A scene with no extent along an axis still gets one tile.
    out.tilesX = std::max(1, (gw + ts - 1) / ts);
    out.tilesZ = std::max(1, (gh + ts - 1) / ts);

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is no smaller and
    // climbs no higher than the real one. Height 2 with ch 0.3 gives 7 cells; climb 0.5 with ch
    // 0.2 gives 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = ts;
    // Each tile is voxelised with a margin of its neighbours' ground, because erosion and the
    // ledge filter look sideways; without it every tile edge would be treated like a cliff. A
    // radius of 3 cells gives a border of 6, and a tile of 48 becomes 60 wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = ts + cfg.borderSize * 2;
    cfg.height = ts + cfg.borderSize * 2;

    const auto* verts = reinterpret_cast<const float*>(tris.vertices.data());
    const int nverts = static_cast<int>(tris.vertices.size());
    std::vector<int> idx(tris.indices.begin(), tris.indices.end());
    const int ntris = static_cast<int>(idx.size() / 3);
    // Zero means not walkable. The marking below only raises triangles flat enough for the slope
    // limit; steep ones stay 0 but are still rasterised, so they block the way as walls.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), 0);
    RecastLog ctx(warnings);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, idx.data(), ntris, areas.data());

    // Triangle footprints, to hand each tile only what touches it.
    std::vector<glm::vec4> foot(static_cast<size_t>(ntris));  // minx, minz, maxx, maxz
    for (int t = 0; t < ntris; ++t) {
        glm::vec3 a = tris.vertices[idx[t * 3]], b = tris.vertices[idx[t * 3 + 1]], c = tris.vertices[idx[t * 3 + 2]];
        foot[t] = {std::min({a.x, b.x, c.x}), std::min({a.z, b.z, c.z}), std::max({a.x, b.x, c.x}),
                   std::max({a.z, b.z, c.z})};
    }

    // Tiles are independent: they are voxelised on several threads, and their layers kept in
    // tile order so that the data (and its cache file) never depends on the threads.
    struct TileOut {
        std::vector<std::vector<unsigned char>> layers;
        std::vector<std::string> warnings;
        std::exception_ptr error;
    };
    // Tile (tx, ty) sits at ty * tilesX + tx; tilesX and tilesZ are at least 1, so this is not
    // empty.
    std::vector<TileOut> tiles(static_cast<size_t>(out.tilesX) * out.tilesZ);
    // Bakes one tile into result. Everything else it captures is only read, which is what allows
    // several threads to run it at once.
    auto bakeTile = [&](int tx, int ty, TileOut& result) {
        RecastLog ctx(&result.warnings);
        navdetail::PlainCompressor comp;
        rcConfig tcfg = cfg;
        // Measured from the scene's lower corner: tile 2 with 48 cells of 0.25 starts 24 units
        // along. The height range is that of the whole scene, so heights are quantised alike in
        // every tile.
        float tbmin[3] = {bmin.x + tx * ts * cs, bmin.y, bmin.z + ty * ts * cs};
        float tbmax[3] = {bmin.x + (tx + 1) * ts * cs, bmax.y, bmin.z + (ty + 1) * ts * cs};
        const float border = tcfg.borderSize * cs;
        tbmin[0] -= border;
        tbmin[2] -= border;
        tbmax[0] += border;
        tbmax[2] += border;
        rcVcopy(tcfg.bmin, tbmin);
        rcVcopy(tcfg.bmax, tbmax);

        std::vector<int> tileTris;
        std::vector<unsigned char> tileAreas;
        for (int t = 0; t < ntris; ++t) {
            const glm::vec4& f = foot[t];
            // In a footprint x and y are the minima along x and z, z and w the maxima. The test
            // uses the widened bounds, so a triangle near a seam goes to both tiles.
            if (f.x > tbmax[0] || f.z < tbmin[0] || f.y > tbmax[2] || f.w < tbmin[2]) continue;
            tileTris.insert(tileTris.end(), {idx[t * 3], idx[t * 3 + 1], idx[t * 3 + 2]});
            tileAreas.push_back(areas[t]);
        }
        // A tile without ground adds no layers.
        if (tileTris.empty()) return;

        std::unique_ptr<rcHeightfield, HeightfieldDel> hf(rcAllocHeightfield());
        if (!hf || !rcCreateHeightfield(&ctx, *hf, tcfg.width, tcfg.height, tcfg.bmin, tcfg.bmax, cs, ch))
            throw std::runtime_error("navigation bake: out of memory for a tile heightfield");
        if (!rcRasterizeTriangles(&ctx, verts, nverts, tileTris.data(), tileAreas.data(),
                                  static_cast<int>(tileAreas.size()), *hf, tcfg.walkableClimb))
            throw std::runtime_error("navigation bake: rasterising failed");
        // The order matters. The first filter makes low steps such as kerbs walkable again; the
        // ledge and headroom filters then take away spans beside a drop or under a low ceiling.
        // Run last, the first could bring back what the others removed.
        rcFilterLowHangingWalkableObstacles(&ctx, tcfg.walkableClimb, *hf);
        rcFilterLedgeSpans(&ctx, tcfg.walkableHeight, tcfg.walkableClimb, *hf);
        rcFilterWalkableLowHeightSpans(&ctx, tcfg.walkableHeight, *hf);

        std::unique_ptr<rcCompactHeightfield, CompactDel> chf(rcAllocCompactHeightfield());
        if (!chf || !rcBuildCompactHeightfield(&ctx, tcfg.walkableHeight, tcfg.walkableClimb, *hf, *chf))
            throw std::runtime_error("navigation bake: compacting a tile failed");
        // The compact field holds its own data, so the large voxel field is given back early;
        // several tiles may be in memory at once.
        hf.reset();
        // Pulls the walkable area back by the agent's radius, so that a path for its centre keeps
        // its body clear of walls and edges.
        if (!rcErodeWalkableArea(&ctx, tcfg.walkableRadius, *chf))
            throw std::runtime_error("navigation bake: eroding a tile failed");

        std::unique_ptr<rcHeightfieldLayerSet, LayerSetDel> lset(rcAllocHeightfieldLayerSet());
        // Splits floors that lie above one another into layers with one height per cell, and
        // leaves the border out of them.
        if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, tcfg.borderSize, tcfg.walkableHeight, *lset))
            throw std::runtime_error("navigation bake: building tile layers failed");

        for (int i = 0; i < lset->nlayers; ++i) {
            const rcHeightfieldLayer& layer = lset->layers[i];
            dtTileCacheLayerHeader header{};
            header.magic = DT_TILECACHE_MAGIC;
            header.version = DT_TILECACHE_VERSION;
            header.tx = tx;
            header.ty = ty;
            header.tlayer = i;
            dtVcopy(header.bmin, layer.bmin);
            dtVcopy(header.bmax, layer.bmax);
            // The narrowing to bytes fits because the border is gone and tileSize is at most 252.
            header.width = static_cast<unsigned char>(layer.width);
            header.height = static_cast<unsigned char>(layer.height);
            header.minx = static_cast<unsigned char>(layer.minx);
            header.maxx = static_cast<unsigned char>(layer.maxx);
            header.miny = static_cast<unsigned char>(layer.miny);
            header.maxy = static_cast<unsigned char>(layer.maxy);
            header.hmin = static_cast<unsigned short>(layer.hmin);
            header.hmax = static_cast<unsigned short>(layer.hmax);
            unsigned char* data = nullptr;
            int size = 0;
            if (dtStatusFailed(
                    dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
                throw std::runtime_error("navigation bake: storing a tile layer failed");
            // The library allocated data; it is copied into the result and then released with the
            // matching dtFree.
            result.layers.emplace_back(data, data + size);
            dtFree(data);
        }
    };
    // Hands out tile numbers: each next++ gives a number to exactly one thread, so slow tiles hold
    // up only the thread that took them.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < tiles.size(); i = next++) {
            try {
                // With 3 tiles per row, number 7 is tx 1, ty 2.
                bakeTile(static_cast<int>(i % out.tilesX), static_cast<int>(i / out.tilesX), tiles[i]);
            } catch (...) {
                // An exception leaving a thread would end the program, so it is stored and
                // rethrown after the join.
                tiles[i].error = std::current_exception();
            }
        }
    };
    // The calling thread works too; a bake is short, so helpers are made for it and joined.
    const size_t threadsWanted = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    const size_t helpers = std::min(tiles.size(), threadsWanted) - 1;
    std::vector<std::thread> threads;
    for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    // The threads use this function's locals by reference, so all must have ended before the
    // results are read or the function returns.
    for (auto& t : threads) t.join();

    for (TileOut& t : tiles) {
        // The first failure in tile order is the one reported, whichever thread met it first.
        if (t.error) std::rethrow_exception(t.error);
        for (auto& w : t.warnings)
            if (warnings)
                warnings->push_back(std::move(w));
            else
                Log::Warn(w);
        for (auto& l : t.layers) out.layers.push_back(std::move(l));
    }
    return out;
}

// ---- content hash and cache --------------------------------------------------------------------

namespace {

constexpr char kCacheMagic[8] = {'E', 'N', 'G', 'N', 'A', 'V', 'C', '1'};
// Goes into the content hash first. Changing it gives every scene a new hash, so caches written in
// an older layout are no longer picked up.
constexpr const char* kDataFormat = "navdata-1";

// Running 64-bit hash in the FNV-1a manner: xor a byte in, then multiply, wrapping on overflow. It
// guards against accidental damage and stale data only. Changing its constants makes existing
// caches unusable.
struct Fnv {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    template <class T>
    void value(const T& v) {
        // Hashes the value's memory, so it suits only types without padding, such as the floats
        // and integers passed here.
        bytes(&v, sizeof v);
    }
};

// Writes from the last digit backwards and pads with zeros: 255 becomes 14 zeros and ff. The fixed
// width of 16 is what the cache header and the file names count on.
std::string hex16(std::uint64_t v) {
    static const char* digits = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = digits[v & 15];
    return s;
}

bool isHex16(const std::string& s) {
    return s.size() == 16 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// Appends the value's bytes in the machine's own order; Reader::get() takes them back the same
// way.
template <class T>
void put(std::string& b, const T& v) {
    b.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Reads values in the order put() wrote them. It refers to the string without copying it, so the
// string must outlive it. When too few bytes are left, get() changes neither v nor at; at
// therefore stays within the string and the subtraction cannot wrap.
struct Reader {
    const std::string& b;
    size_t at = 0;
    template <class T>
    bool get(T& v) {
        if (b.size() - at < sizeof v) return false;
        std::memcpy(&v, b.data() + at, sizeof v);
        at += sizeof v;
        return true;
    }
};

// Layout: bounds, tile counts and layer count, 36 bytes in all, then each layer as a 4-byte length
// and its bytes. ReadNavCache() must follow the same order.
std::string payloadOf(const NavBakedData& d) {
    std::string p;
    put(p, d.boundsMin);
    put(p, d.boundsMax);
    put(p, static_cast<std::int32_t>(d.tilesX));
    put(p, static_cast<std::int32_t>(d.tilesZ));
    put(p, static_cast<std::uint32_t>(d.layers.size()));
    for (const auto& l : d.layers) {
        put(p, static_cast<std::uint32_t>(l.size()));
        p.append(reinterpret_cast<const char*>(l.data()), l.size());
    }
    return p;
}

std::uint64_t checksum(const std::string& s) {
    Fnv f;
    f.bytes(s.data(), s.size());
    return f.h;
}

}  // namespace

// Names the input of a bake. The hash depends on the order of vertices and triangles too, so the
// same geometry collected in another order counts as new content.
std::string NavContentHash(const NavTriangles& tris, const NavBuildSettings& s) {
    Fnv f;
    f.bytes(kDataFormat, std::strlen(kDataFormat));
    // Any new setting that affects the bake must be hashed here, or a cache made with its old
    // value would still match.
    for (float v : {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cs(), s.ch()}) f.value(v);
    f.value(s.tileSize);
    // Each count comes before its array, so that bytes cannot move from one array to the other and
    // give the same input stream.
    f.value(static_cast<std::uint64_t>(tris.vertices.size()));
    f.bytes(tris.vertices.data(), tris.vertices.size() * sizeof(glm::vec3));
    f.value(static_cast<std::uint64_t>(tris.indices.size()));
    f.bytes(tris.indices.data(), tris.indices.size() * sizeof(std::uint32_t));
    return hex16(f.h);
}

// Puts the cache beside the scene: level1.json gives level1, a dot, the 16 digits and .navcache.
// WriteNavCache() takes names apart by this pattern.
std::string NavCachePath(const std::string& sceneFullPath, const std::string& hash) {
    std::filesystem::path p(sceneFullPath);
    std::filesystem::path name = p.stem();
    name += "." + hash + ".navcache";
    return (p.parent_path() / name).string();
}

// Returns false, with the reason in error, when the file cannot be written. Trouble while removing
// older caches does not count as failure.
bool WriteNavCache(const std::string& path, const std::string& hash, const NavBakedData& d, std::string* error) {
    namespace fs = std::filesystem;
    std::string payload = payloadOf(d);
    // The header is 8 bytes of magic, 16 of hash, 8 of payload size and 8 of checksum: the 40
    // bytes ReadNavCache() expects.
    std::string file(kCacheMagic, sizeof kCacheMagic);
    file += hash;
    put(file, static_cast<std::uint64_t>(payload.size()));
    put(file, checksum(payload));
    file += payload;

    // A temporary of its own: several games baking the same scene at once must not share one.
    try {
        WriteFileAtomic(path, file);
    } catch (const FileError& e) {
        if (error) *error = path + ": cannot write the navigation cache (" + e.what() + ")";
        return false;
    }
    std::error_code ec;
    // Caches of earlier contents of the same scene are of no further use.
    fs::path target(path);
    std::string stem = target.filename().string();
    // Gets the scene's name back by cutting the dot, hash and extension from the end: 32
    // characters less 16, 9 and 1 leave the 6 of level1. The path must come from NavCachePath()
    // with this same hash.
    stem = stem.substr(0, stem.size() - hash.size() - std::strlen(".navcache") - 1);
    for (const auto& e : fs::directory_iterator(target.parent_path(), ec)) {
        std::string n = e.path().filename().string();
        const std::string suffix = ".navcache";
        // The exact length keeps other scenes' caches out: for level1, a cache of level1.b has the
        // same beginning but is longer.
        if (n.size() != stem.size() + 1 + 16 + suffix.size()) continue;
        if (n.compare(0, stem.size() + 1, stem + ".") != 0 ||
            n.compare(n.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        std::string h = n.substr(stem.size() + 1, 16);
        // Only names with a proper hash in the middle are removed, and not the file just written.
        if (isHex16(h) && h != hash) fs::remove(e.path(), ec);
    }
    return true;
}

// Returns the data only when every check passes; otherwise nullopt, with the reason in error if
// given. Cheap header checks come before the checksum and the parsing.
std::optional<NavBakedData> ReadNavCache(const std::string& path, const std::string& hash, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<NavBakedData> {
        if (error) *error = path + ": " + why;
        return std::nullopt;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("no cache");
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string file = ss.str();
    const size_t head = sizeof kCacheMagic + 16 + 16;
    if (file.size() < head) return fail("truncated cache header");
    if (std::memcmp(file.data(), kCacheMagic, sizeof kCacheMagic) != 0) return fail("not a navigation cache");
    // The hash inside is compared too, so a file that was renamed or copied is not taken for this
    // content.
    if (file.compare(sizeof kCacheMagic, 16, hash) != 0) return fail("cache of other content");
    Reader r{file, sizeof kCacheMagic + 16};
    std::uint64_t size = 0, sum = 0;
    // Neither read can fail: the file is known to hold the whole header.
    r.get(size);
    r.get(sum);
    if (size != file.size() - head) return fail("cache size does not match its header");
    std::string payload = file.substr(head);
    if (checksum(payload) != sum) return fail("cache checksum mismatch");

    NavBakedData d;
    Reader p{payload};
    std::int32_t tx = 0, tz = 0;
    std::uint32_t n = 0;
    if (!p.get(d.boundsMin) || !p.get(d.boundsMax) || !p.get(tx) || !p.get(tz) || !p.get(n))
        return fail("truncated cache");
    // Limits the grid that install() will loop over; the counts are checked before they are
    // stored.
    if (tx < 0 || tz < 0 || tx > 4096 || tz > 4096) return fail("bad tile counts in cache");
    d.tilesX = tx;
    d.tilesZ = tz;
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t len = 0;
        // Compared with the bytes that remain, not by adding len to the position, which could
        // overflow. A layer count that is too high ends here at the first missing layer.
        if (!p.get(len) || payload.size() - p.at < len) return fail("truncated cache layer");
        d.layers.emplace_back(payload.begin() + static_cast<std::ptrdiff_t>(p.at),
                              payload.begin() + static_cast<std::ptrdiff_t>(p.at + len));
        p.at += len;
    }
    if (p.at != payload.size()) return fail("trailing bytes in cache");
    return d;
}

// Checks one stored layer against the current settings before the library is given it. The upper
// limit of tx and ty is not known here; install() compares them with the grid.
bool NavLayerLooksValid(const std::vector<unsigned char>& layer, const NavBuildSettings& s) {
    // Rounded up to a multiple of 4, as the library does when it places the cell data: 57 would
    // become 60.
    const size_t headerSize = (sizeof(dtTileCacheLayerHeader) + 3) & ~size_t(3);
    if (layer.size() < headerSize) return false;
    dtTileCacheLayerHeader h;
    std::memcpy(&h, layer.data(), sizeof h);
    if (h.magic != DT_TILECACHE_MAGIC || h.version != DT_TILECACHE_VERSION) return false;
    if (h.width != s.tileSize || h.height != s.tileSize) return false;
    if (h.minx > h.maxx || h.maxx >= h.width || h.miny > h.maxy || h.maxy >= h.height) return false;
    if (h.tlayer < 0 || h.tlayer >= 255 || h.tx < 0 || h.ty < 0) return false;
    // Each cell has three bytes: height, area and connections. A tile of 48 thus needs 48 * 48 * 3
    // = 6912 bytes after the header, no more and no fewer.
    return layer.size() == headerSize + size_t(h.width) * h.height * 3;
}

}  // namespace eng
