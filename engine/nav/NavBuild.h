// Baking: world-space triangles in, tiled navigation data out, with its on-disk cache.
//
// The bake voxelises the triangles with Recast into tiles of tileSize cells and keeps each
// walkable layer of a tile as DetourTileCache data, so that obstacles can later carve tiles
// without a new bake. Tiles are voxelised on several threads. A house of 24 x 16 m takes about
// 15 ms of work (8-12 ms on several threads); loading the same data from its cache skips the
// voxelisation (about 2 ms, mostly building the tiles).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class Mesh;

// What the bake needs from the project's "navigation" object. Metres and degrees.
struct NavBuildSettings {
    float agentRadius = 0.3f;   // > 0
    float agentHeight = 1.8f;   // > 0
    float agentClimb = 0.4f;    // >= 0, step height an agent walks up
    float agentSlope = 45.0f;   // [0, 90) degrees, steepest walkable floor
    float cellSize = 0;         // voxel width; 0 = agentRadius / 3
    float cellHeight = 0;       // voxel height; 0 = cellSize / 2
    int tileSize = 48;          // cells per tile side, [16, 252]

    float cs() const { return cellSize > 0 ? cellSize : agentRadius / 3.0f; }
    float ch() const { return cellHeight > 0 ? cellHeight : cs() * 0.5f; }

    // Reads the project's "navigation" object; missing keys keep their defaults.
    // Throws ContentError "<file>: navigation.<key>: <what is wrong>".
    static NavBuildSettings FromJson(const nlohmann::json& j, const std::string& file);
};

// Triangle soup in world space.
struct NavTriangles {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;

    void add(const std::vector<glm::vec3>& verts, const std::vector<std::uint32_t>& idx, const glm::mat4& toWorld);
    void add(const Mesh& mesh, const glm::mat4& toWorld);
    size_t triangleCount() const { return indices.size() / 3; }
};

// Output of a bake: the tile-cache layers, ready for DetourTileCache.
struct NavBakedData {
    glm::vec3 boundsMin{0}, boundsMax{0};
    int tilesX = 0, tilesZ = 0;
    std::vector<std::vector<unsigned char>> layers;  // one compressed tile-cache layer each
};

// Voxelises the triangles. Empty input gives empty data (no walkable area). The library's
// complaints go to warnings when given (a bake off the main thread), else to the log.
NavBakedData BakeNavData(const NavTriangles& tris, const NavBuildSettings& s,
                         std::vector<std::string>* warnings = nullptr);

// 16 hexadecimal digits over the triangles, the settings and the data format.
std::string NavContentHash(const NavTriangles& tris, const NavBuildSettings& s);

// "dir/Name.json" -> "dir/Name.<hash>.navcache".
std::string NavCachePath(const std::string& sceneFullPath, const std::string& hash);

// Writes the cache atomically (a temporary file, then a rename) and removes caches of older
// contents of the same scene. Returns false, with the reason, when the file cannot be written.
bool WriteNavCache(const std::string& path, const std::string& hash, const NavBakedData& d, std::string* error);

// Reads a cache written for this hash. Anything missing, truncated, damaged or from another
// content gives nullopt with the reason; never throws.
std::optional<NavBakedData> ReadNavCache(const std::string& path, const std::string& hash, std::string* error);

// Sanity check of one tile-cache layer: header, sizes. Guards the library against bad data.
bool NavLayerLooksValid(const std::vector<unsigned char>& layer, const NavBuildSettings& s);

}  // namespace eng
