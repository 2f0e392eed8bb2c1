/*
 * Sorts static renderers into groups and bakes each group's meshes, already in world space, into
 * one GPU buffer. refresh() does the work in two steps: it places renderers that have no group
 * yet, then rebuilds the groups marked dirty. current() compares a group with what was recorded at
 * its last rebuild and only marks it, so the buffers change in refresh() alone. A member that
 * rebuild() drops resets the stored registry version, which makes the next refresh() look for a
 * new group for it.
 */
#include "engine/render/StaticBatches.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

namespace {
// floor rounds down below zero too: a centre at x = -1 is in cell -1 and one at x = 9 in cell 1.
// Plain truncation would make the cell around the origin twice as wide.
glm::ivec3 cellOf(const Bounds& b) { return glm::ivec3(glm::floor(b.center() / StaticBatches::kCell)); }
}  // namespace

bool StaticBatches::mergeable(Renderer* r) const {
    if (!r || !r->isActiveAndEnabled() || !r->object()->isStatic) return false;
    if (r->materials.empty() || !r->materials[0]) return false;
    const Shader* s = Shader::Find(r->materials[0]->shader);
    if (!s || s->blended() || s->kind() != Shader::Kind::Surface) return false;
    // moved_ is searched in full, but just for renderers that passed the cheaper tests above.
    for (const Ref<Renderer>& m : moved_)
        if (m.get() == r) return false;
    return r->drawMesh() != nullptr;
}

// A null batch in the result means that r belongs to no group.
StaticBatches::Place StaticBatches::of(const Renderer* r) const {
    auto it = byRenderer_.find(r);
    return it == byRenderer_.end() ? Place{} : it->second;
}

void StaticBatches::refresh(const std::vector<Ref<Renderer>>& renderers, const std::vector<Ref<Light>>& lights,
                            unsigned long long registryVersion) {
    if (registryVersion != registryVersion_) {
        registryVersion_ = registryVersion;
        // Switched off or gone: their groups are rebuilt without them.
        for (auto& b : batches_)
            for (const Member& m : b->members)
                if (!m.renderer || !m.renderer->isActiveAndEnabled()) b->dirty = true;
        for (const Ref<Renderer>& ref : renderers) {
            Renderer* r = ref.get();
            if (!r || byRenderer_.count(r) || !mergeable(r)) continue;
            const Material* key = r->materials[0].get();
            const int layer = r->object()->layer();
            const Bounds wb = r->worldBounds();
            const glm::ivec3 cell = cellOf(wb);
            // The lights are judged once, when the renderer joins. Directional ones are left out
            // because they reach everything and so cannot tell groups apart.
            std::vector<const Light*> reaching;
            for (const Ref<Light>& ref : lights) {
                const Light* l = ref.get();
                if (l && l->isActiveAndEnabled() && l->intensity > 0 && l->type != LightType::Directional &&
                    Reaches(l->transform()->position(), std::max(l->range, 1e-3f), wb.center(),
                            glm::length(wb.size()) * 0.5f))
                    reaching.push_back(l);
            }
            // Address order makes two lists with the same lights compare equal even if the lights
            // were registered in another order between passes.
            std::sort(reaching.begin(), reaching.end());
            Batch* into = nullptr;
            // The expiry test matters because key is a bare address: a new material could be
            // allocated where a dead one was and match a group that is not its own.
            for (auto& b : batches_)
                if (b->key == key && b->layer == layer && b->cell == cell && b->lights == reaching &&
                    !b->material.expired())
                    into = b.get();
            if (!into) {
                batches_.push_back(std::make_unique<Batch>());
                into = batches_.back().get();
                into->material = r->materials[0];
                into->key = key;
                into->layer = layer;
                into->cell = cell;
                into->lights = std::move(reaching);
            }
            byRenderer_[r] = Place{into, static_cast<int>(into->members.size())};
            into->members.push_back(Member{ref});
            into->dirty = true;
        }
    }
    bool emptied = false;
    for (auto& b : batches_)
        if (b->dirty) {
            rebuild(*b);
            emptied |= b->members.empty();
        }
    if (emptied)
        batches_.erase(std::remove_if(batches_.begin(), batches_.end(), [](auto& b) { return b->members.empty(); }),
                       batches_.end());
}

// The loop does not stop at the first stale member, so that every moved one it finds is noted in
// moved_ before the rebuild.
bool StaticBatches::current(Batch& b) {
    if (b.dirty) return false;
    const Shader* s = b.material.expired() ? nullptr : Shader::Find(b.key->shader);
    if (!s || s->blended() || s->kind() != Shader::Kind::Surface) b.dirty = true;
    for (const Member& m : b.members) {
        Renderer* r = m.renderer.get();
        if (!r || !r->isActiveAndEnabled() || r->materials.empty() || r->materials[0].get() != b.key ||
            r->object()->layer() != b.layer) {
            b.dirty = true;
            continue;
        }
        if (r->transform()->version() != m.transformVersion) {
            // Without this entry mergeable() would accept the renderer again at its new place, and
            // a moving object would cause a rebuild each time it moves.
            moved_.emplace_back(r);
            b.dirty = true;
            continue;
        }
        std::shared_ptr<const Mesh> mesh = r->drawMesh();
        // The address catches a swapped mesh, the version one that was edited in place.
        if (mesh.get() != m.mesh || !mesh || mesh->version != m.meshVersion) b.dirty = true;
    }
    return !b.dirty;
}

void StaticBatches::rebuild(Batch& b) {
    b.dirty = false;
    // Members that no longer belong (switched off, moved, another material or layer) leave; those
    // still static find their group at the next membership pass.
    bool left = false;
    std::vector<Member> kept;
    for (Member& m : b.members) {
        Renderer* r = m.renderer.get();
        // mergeable() must come before the material test, as it makes sure that materials[0]
        // exists.
        bool stays = r && !b.material.expired() && mergeable(r) && r->materials[0].get() == b.key &&
                     r->object()->layer() == b.layer && cellOf(r->worldBounds()) == b.cell;
        if (stays) {
            kept.push_back(std::move(m));
        } else {
            left = true;
            byRenderer_.erase(r);
        }
    }
    // This value differs from the counter that refresh() is given, so the next call runs the
    // membership pass even if no renderer was switched.
    if (left) registryVersion_ = ~0ull;
    for (auto it = moved_.begin(); it != moved_.end();) it = *it ? std::next(it) : moved_.erase(it);
    b.members = std::move(kept);
    b.gpu = gl::MeshBuffers{};
    if (b.members.empty()) return;

    std::vector<float> data;
    std::vector<std::uint32_t> idx;
    // An inside-out box: the first member's min and max replace the infinities, so no special case
    // is needed.
    b.bounds = Bounds{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
    for (size_t k = 0; k < b.members.size(); ++k) {
        Member& m = b.members[k];
        Renderer* r = m.renderer.get();
        byRenderer_[r] = Place{&b, static_cast<int>(k)};
        std::shared_ptr<const Mesh> mesh = r->drawMesh();
        m.mesh = mesh.get();
        m.meshVersion = mesh->version;
        m.transformVersion = r->transform()->version();
        Bounds wb = r->worldBounds();
        m.centre = wb.center();
        m.radius = glm::length(wb.size()) * 0.5f;
        b.bounds.min = glm::min(b.bounds.min, wb.min);
        b.bounds.max = glm::max(b.bounds.max, wb.max);
        // The transforms the vertex stage would apply, done once here.
        m.first = static_cast<GLsizei>(idx.size());
        // Pack appends to both arrays, so the growth of idx gives the member's range. Two meshes
        // of 36 indices get first 0 and 36, count 36 each, which lets a drawing pick out single
        // members.
        gl::MeshBuffers::Pack(*mesh, r->transform()->localToWorldMatrix(), data, idx);
        m.count = static_cast<GLsizei>(idx.size()) - m.first;
    }
    if (!idx.empty()) b.gpu.upload(data, idx);
}

}  // namespace eng
