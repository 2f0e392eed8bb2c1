// Triangle meshes: the built-in primitives and OBJ files. Shared by rendering (drawing),
// physics (mesh colliders) and navigation (baking).
//
// A scene field std::shared_ptr<Mesh> takes a content path ("meshes/chair.obj") or a primitive
// name: "primitive:cube" (1 m), "primitive:sphere" (1 m diameter), "primitive:capsule" (2 m
// tall, 1 m wide), "primitive:cylinder" (2 m tall, 1 m wide), "primitive:plane" (10 x 10 m,
// facing +Y), "primitive:quad" (1 x 1 m, facing -Z).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Assets.h"

namespace eng {

struct Bounds {
    glm::vec3 min{0}, max{0};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

class Mesh : public Asset {
public:
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;   // one per vertex
    std::vector<glm::vec2> uv;        // one per vertex
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
    Bounds bounds;
    // Bumped when the data changes, so uploads and colliders can rebuild.
    unsigned version = 1;

    void RecalculateBounds();
    void RecalculateNormals();
    size_t triangleCount() const { return indices.size() / 3; }

    // Throws ContentError for an unknown primitive name.
    static std::shared_ptr<Mesh> Primitive(const std::string& name);
    static std::shared_ptr<Mesh> LoadAsset(const AssetRequest& rq);
};

}  // namespace eng
