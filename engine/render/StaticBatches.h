// Static renderers merged for drawing (module-private). Renderers whose object is marked static
// and whose material is opaque are grouped by material, layer, cell of the world (kCell metres on
// a side) and the point and spot lights that reached them when they joined; each group is one
// mesh in world space, drawn with one call (of the members in view). (Grouping by lights keeps a group from being lit
// by more lights than each member: every light costs every pixel of the group.) The objects keep their transforms,
// colliders and visibility callbacks: only the drawing is shared.
//
// A group is rebuilt when a member is switched off, a static renderer is switched on, or a
// member's material or mesh changes; a member whose transform moves leaves merging for good (a
// static object that moves is drawn on its own). The drawing decides per frame whether a group
// can stand for its members (see GLRenderer::drawRenderers).
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/render/GLObjects.h"

namespace eng {

class Light;
class Material;
class Renderer;

class StaticBatches {
public:
    static constexpr float kCell = 8;  // metres

    struct Member {
        Ref<Renderer> renderer;
        const Mesh* mesh = nullptr;
        unsigned meshVersion = 0;
        unsigned long long transformVersion = 0;
        glm::vec3 centre{0};  // of its world box, for the lights that reach it
        float radius = 0;
        GLsizei first = 0, count = 0;  // its triangles' indices in the group's mesh
    };
    struct Batch {
        std::weak_ptr<Material> material;
        const Material* key = nullptr;
        int layer = 0;
        glm::ivec3 cell{0};
        std::vector<const Light*> lights;  // in address order
        std::vector<Member> members;
        Bounds bounds;
        gl::MeshBuffers gpu;
        bool dirty = true;
        // Per drawing: the members the camera sees (places in members).
        std::vector<int> seen;
    };

    // Brings the groups up to date: membership when renderers were switched on or off since the
    // last call (registryVersion changed), then the groups found out of date.
    void refresh(const std::vector<Ref<Renderer>>& renderers, const std::vector<Ref<Light>>& lights,
                 unsigned long long registryVersion);
    // Whether a point or spot light at lightPos with this range lights anything of a box with this
    // bounding sphere (the renderer's rule for choosing an object's lights).
    static bool Reaches(glm::vec3 lightPos, float range, glm::vec3 centre, float radius) {
        return glm::length(lightPos - centre) - radius <= range;
    }
    // The group that draws r (null if none) and r's place among its members.
    struct Place {
        Batch* batch = nullptr;
        int member = 0;
    };
    Place of(const Renderer* r) const;
    // Whether every member is still as merged: switched on, same material, mesh and place. A
    // group that is not is marked for rebuilding (its members are drawn on their own meanwhile).
    bool current(Batch& b);

private:
    bool mergeable(Renderer* r) const;
    void rebuild(Batch& b);

    std::vector<std::unique_ptr<Batch>> batches_;
    std::unordered_map<const Renderer*, Place> byRenderer_;
    std::vector<Ref<Renderer>> moved_;  // static renderers that moved: never merged again
    unsigned long long registryVersion_ = ~0ull;
};

}  // namespace eng
