/*
 * Builds triangle meshes in memory, either from code for the named primitives or from an OBJ file.
 * LoadAsset is the common entry: it hands "primitive:" paths to Primitive and parses everything
 * else with tinyobjloader. The primitives are put together from two helpers, one for flat
 * rectangles and one for surfaces of revolution, which append to a mesh so that several pieces can
 * share it. Positions, normals and texture coordinates are parallel arrays and must end up the
 * same length. Bounds are computed last, once all vertices are in place.
 */
#include "engine/core/Mesh.h"

#include <glm/gtc/constants.hpp>
#include <map>
#include <tiny_obj_loader.h>

namespace eng {

void Mesh::RecalculateBounds() {
    if (vertices.empty()) { bounds = {}; return; }
    // Starts from a real vertex rather than zero; otherwise a mesh lying away from the origin
    // would get a box stretched to include it.
    bounds.min = bounds.max = vertices[0];
    for (auto& v : vertices) {
        bounds.min = glm::min(bounds.min, v);
        bounds.max = glm::max(bounds.max, v);
    }
}

// Replaces all normals with smooth ones: each triangle adds its normal to its three corners, and
// the sums are then scaled to length 1. Vertices that share a position but not an index are not
// blended.
void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        glm::vec3 a = vertices[indices[i]], b = vertices[indices[i + 1]], c = vertices[indices[i + 2]];
        // Left unnormalized on purpose of weighting: its length is twice the triangle's area, so
        // large triangles count for more at a shared vertex.
        glm::vec3 n = glm::cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) normals[indices[i + k]] += n;
    }
    // A zero sum, as at a vertex no triangle uses, cannot be normalized without dividing by zero,
    // so it gets an upward normal.
    for (auto& n : normals) n = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0);
}

namespace {
// Appends a rectangle with corner o and edges u and v. The normal n is stored as given, so it must
// have length 1; its direction also picks the winding, which lets callers pass u and v in either
// order.
void quad(Mesh& m, glm::vec3 o, glm::vec3 u, glm::vec3 v, glm::vec3 n) {
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.insert(m.vertices.end(), {o, o + u, o + u + v, o + v});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    m.uv.insert(m.uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Counter-clockwise seen from the normal's side.
    if (glm::dot(glm::cross(u, v), n) > 0) m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// Every face has its own four vertices, 24 in all, because a corner shared between faces could
// hold only one normal and the edges would look rounded.
std::shared_ptr<Mesh> cube() {
    auto m = std::make_shared<Mesh>();
    float h = 0.5f;
    quad(*m, {-h, -h, h}, {2 * h, 0, 0}, {0, 2 * h, 0}, {0, 0, 1});
    quad(*m, {h, -h, -h}, {-2 * h, 0, 0}, {0, 2 * h, 0}, {0, 0, -1});
    quad(*m, {h, -h, h}, {0, 0, -2 * h}, {0, 2 * h, 0}, {1, 0, 0});
    quad(*m, {-h, -h, -h}, {0, 0, 2 * h}, {0, 2 * h, 0}, {-1, 0, 0});
    quad(*m, {-h, h, h}, {2 * h, 0, 0}, {0, 0, -2 * h}, {0, 1, 0});
    quad(*m, {-h, -h, -h}, {2 * h, 0, 0}, {0, 0, 2 * h}, {0, -1, 0});
    return m;
}

// A sphere-like surface of revolution: radius(t) and height(t) for t in [0, 1] from bottom to top.
template <class R, class H>
void lathe(Mesh& m, int rings, int segments, R radius, H height) {
    // Appends (rings + 1) * (segments + 1) vertices but no normals, so the caller has to run
    // RecalculateNormals afterwards.
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (int i = 0; i <= rings; ++i) {
        float t = static_cast<float>(i) / rings;
        // The last column repeats the first one's position with u = 1 instead of 0; without it the
        // final strip would run the texture backwards from near 1 to 0.
        for (int j = 0; j <= segments; ++j) {
            float a = glm::two_pi<float>() * j / segments;
            float r = radius(t);
            glm::vec3 p(r * std::cos(a), height(t), r * std::sin(a));
            m.vertices.push_back(p);
            m.uv.emplace_back(static_cast<float>(j) / segments, t);
        }
    }
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            // a is a vertex and b the one above it in the next ring. With base 0 and 24 segments
            // the first cell has a = 0 and b = 25, giving triangles 0, 25, 1 and 1, 25, 26,
            // counter-clockwise from outside.
            std::uint32_t a = base + i * (segments + 1) + j, b = a + segments + 1;
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
}

std::shared_ptr<Mesh> sphere() {
    auto m = std::make_shared<Mesh>();
    // Sine and cosine of the same angle space the rings evenly along the arc: t = 0 is the bottom
    // pole at -0.5, and t = 0.5 the equator with radius 0.5.
    lathe(*m, 16, 24, [](float t) { return 0.5f * std::sin(glm::pi<float>() * t); },
          [](float t) { return -0.5f * std::cos(glm::pi<float>() * t); });
    m->RecalculateNormals();
    return m;
}

std::shared_ptr<Mesh> capsule() {
    auto m = std::make_shared<Mesh>();
    // Hemispheres of radius 0.5 joined by a 1 m cylinder: 2 m tall in all.
    lathe(*m, 24, 24,
          [](float t) {
              // The hemispheres take a quarter of t each and the cylinder the middle half. With 24
              // rings, rings 6 and 18 fall exactly on the joints at t = 0.25 and 0.75, so the
              // profile keeps its shape there.
              if (t < 0.25f) return 0.5f * std::sin(glm::half_pi<float>() * t / 0.25f);
              if (t > 0.75f) return 0.5f * std::cos(glm::half_pi<float>() * (t - 0.75f) / 0.25f);
              return 0.5f;
          },
          [](float t) {
              if (t < 0.25f) return -0.5f - 0.5f * std::cos(glm::half_pi<float>() * t / 0.25f);
              if (t > 0.75f) return 0.5f + 0.5f * std::sin(glm::half_pi<float>() * (t - 0.75f) / 0.25f);
              // Meets both hemispheres: t = 0.25 gives -0.5 and t = 0.75 gives 0.5.
              return -0.5f + (t - 0.25f) * 2.0f;
          });
    m->RecalculateNormals();
    return m;
}

std::shared_ptr<Mesh> cylinder() {
    auto m = std::make_shared<Mesh>();
    lathe(*m, 1, 24, [](float) { return 0.5f; }, [](float t) { return -1.0f + 2.0f * t; });
    // Has to run before the caps are added: it rebuilds every normal, while the caps push their
    // own flat ones. They also use separate rim vertices, which keeps the edge sharp.
    m->RecalculateNormals();
    // Caps.
    for (int side = 0; side < 2; ++side) {
        float y = side ? 1.0f : -1.0f;
        glm::vec3 n(0, side ? 1 : -1, 0);
        // Index of the cap's centre; the rim follows at c + 1 to c + 25, the last repeating the
        // first position.
        auto c = static_cast<std::uint32_t>(m->vertices.size());
        m->vertices.emplace_back(0, y, 0);
        m->normals.push_back(n);
        m->uv.emplace_back(0.5f, 0.5f);
        for (int j = 0; j <= 24; ++j) {
            float a = glm::two_pi<float>() * j / 24;
            m->vertices.emplace_back(0.5f * std::cos(a), y, 0.5f * std::sin(a));
            m->normals.push_back(n);
            m->uv.emplace_back(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a));
        }
        for (std::uint32_t j = 0; j < 24; ++j) {
            // The top and bottom face opposite ways, so their triangles run in opposite order.
            if (side) m->indices.insert(m->indices.end(), {c, c + 2 + j, c + 1 + j});
            else m->indices.insert(m->indices.end(), {c, c + 1 + j, c + 2 + j});
        }
    }
    return m;
}

std::shared_ptr<Mesh> plane() {
    auto m = std::make_shared<Mesh>();
    // Here u x v points down, (0, -100, 0), against the upward normal, so quad takes its reversed
    // winding.
    quad(*m, {-5, 0, -5}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0});
    return m;
}

std::shared_ptr<Mesh> quadMesh() {
    auto m = std::make_shared<Mesh>();
    quad(*m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return m;
}
}  // namespace

// Builds a new mesh on each call. The builders leave the bounds unset, so they are filled in here
// for all of them.
std::shared_ptr<Mesh> Mesh::Primitive(const std::string& name) {
    std::shared_ptr<Mesh> m;
    if (name == "cube") m = cube();
    else if (name == "sphere") m = sphere();
    else if (name == "capsule") m = capsule();
    else if (name == "cylinder") m = cylinder();
    else if (name == "plane") m = plane();
    else if (name == "quad") m = quadMesh();
    else throw ContentError("unknown primitive '" + name + "' (cube, sphere, capsule, cylinder, plane, quad)");
    m->RecalculateBounds();
    m->path = "primitive:" + name;
    return m;
}

std::shared_ptr<Mesh> Mesh::LoadAsset(const AssetRequest& rq) {
    const std::string prefix = "primitive:";
    if (rq.path.rfind(prefix, 0) == 0) return Primitive(rq.path.substr(prefix.size()));
    tinyobj::ObjReaderConfig cfg;
    // Larger faces are split on load, so every three indices form one triangle, as the index list
    // requires.
    cfg.triangulate = true;
    cfg.vertex_color = false;
    tinyobj::ObjReader reader;
    // Materials are ours to set in the scene; ignore .mtl files.
    cfg.mtl_search_path = "/nonexistent-mtl-dir";
    if (!reader.ParseFromFile(rq.fullPath, cfg))
        throw ContentError(rq.path + ": cannot read the mesh (" + reader.Error() + ")");
    const auto& attrib = reader.GetAttrib();
    auto m = std::make_shared<Mesh>();
    // OBJ faces index position, normal and texture coordinate separately, but a mesh vertex has
    // one index for all three. Each distinct triple therefore becomes one vertex: a cube corner
    // used with three different normals turns into three. The map spans all shapes, so they share
    // vertices too.
    std::map<std::tuple<int, int, int>, std::uint32_t> seen;
    bool anyNormal = false;
    for (const auto& shape : reader.GetShapes()) {
        for (const auto& idx : shape.mesh.indices) {
            auto key = std::make_tuple(idx.vertex_index, idx.normal_index, idx.texcoord_index);
            auto it = seen.find(key);
            if (it != seen.end()) { m->indices.push_back(it->second); continue; }
            // Tests the last of the three floats to be read: vertex 2 needs offsets 6 to 8, so at
            // least 9 values.
            if (idx.vertex_index < 0 || 3 * static_cast<size_t>(idx.vertex_index) + 2 >= attrib.vertices.size())
                throw ContentError(rq.path + ": a face names a vertex that does not exist");
            auto n = static_cast<std::uint32_t>(m->vertices.size());
            m->vertices.emplace_back(attrib.vertices[3 * idx.vertex_index], attrib.vertices[3 * idx.vertex_index + 1],
                                     attrib.vertices[3 * idx.vertex_index + 2]);
            if (idx.normal_index >= 0 && 3 * static_cast<size_t>(idx.normal_index) + 2 < attrib.normals.size()) {
                anyNormal = true;
                m->normals.emplace_back(attrib.normals[3 * idx.normal_index], attrib.normals[3 * idx.normal_index + 1],
                                        attrib.normals[3 * idx.normal_index + 2]);
            } else {
                // A placeholder that keeps the normals parallel to the vertices; it is replaced
                // below when the file gives no normals at all.
                m->normals.emplace_back(0, 1, 0);
            }
            if (idx.texcoord_index >= 0 && 2 * static_cast<size_t>(idx.texcoord_index) + 1 < attrib.texcoords.size())
                m->uv.emplace_back(attrib.texcoords[2 * idx.texcoord_index], attrib.texcoords[2 * idx.texcoord_index + 1]);
            else
                m->uv.emplace_back(0, 0);
            seen[key] = n;
            m->indices.push_back(n);
        }
    }
    if (m->indices.empty()) throw ContentError(rq.path + ": the mesh has no triangles");
    if (!anyNormal) m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

}  // namespace eng
