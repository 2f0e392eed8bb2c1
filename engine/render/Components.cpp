/*
 * Registers the fields of lights, renderers and post effects, and holds the small amount of
 * behaviour they have. Lights and renderers join the render system on enable and leave it on
 * disable. Renderers hand out private copies of shared materials the first time code asks to
 * change one. Mesh renderers give the mesh to draw and its box in the world.
 */
#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderSystem.h"

namespace eng {

ENG_ENUM(LightType, "Directional", "Point", "Spot");

ENG_REGISTER(Light) {
    r.field("lightType", &Light::type);  // "type" names the component in scene files
    r.field("color", &Light::color);
    r.field("intensity", &Light::intensity);
    r.field("bounceIntensity", &Light::bounceIntensity);
    r.field("range", &Light::range);
    r.field("spotAngle", &Light::spotAngle);
}

ENG_REGISTER(MeshFilter) { r.field("mesh", &MeshFilter::mesh); }

ENG_REGISTER(Renderer) {
    r.field("materials", &Renderer::materials);
    r.field("castShadows", &Renderer::castShadows);
    r.field("receiveShadows", &Renderer::receiveShadows);
}

ENG_REGISTER(MeshRenderer) { r.base<Renderer>(); }

ENG_REGISTER(PostEffect) { r.field("material", &PostEffect::material); }

ENG_REGISTER(PostVolume) {
    r.field("weight", &PostVolume::weight);
    r.field("saturation", &PostVolume::saturation);
    r.field("contrast", &PostVolume::contrast);
    r.field("exposure", &PostVolume::exposure);
    r.field("tint", &PostVolume::tint);
    r.field("vignette", &PostVolume::vignette);
    r.field("chromaticAberration", &PostVolume::chromaticAberration);
}

void Light::OnEnable() { RenderSystem::of(world()).add(this); }
void Light::OnDisable() {
    if (auto* rs = world().findSystem<RenderSystem>()) rs->remove(this);
}

// Copy on first access: the first material is cloned unless own_ already lists it, and the clone
// replaces it in materials, so edits do not reach other objects sharing the original. An empty
// list or a null entry gets a default material first.
Material* Renderer::material() {
    if (materials.empty()) materials.push_back(std::make_shared<Material>());
    std::shared_ptr<Material>& m = materials[0];
    if (!m) m = std::make_shared<Material>();
    if (!std::count(own_.begin(), own_.end(), m.get())) {
        // Keeps the shared material's path, so a copy of this object still names a material.
        m = std::make_shared<Material>(*m);
        // Remembers the clone, so the next call returns the same one instead of copying again.
        own_.push_back(m.get());
    }
    return m.get();
}

// The same rule as material() for every slot. The pointers come back in slot order; an empty list
// stays empty here.
std::vector<Material*> Renderer::instanceMaterials() {
    std::vector<Material*> out;
    for (auto& m : materials) {
        if (!m) m = std::make_shared<Material>();
        if (!std::count(own_.begin(), own_.end(), m.get())) {
            m = std::make_shared<Material>(*m);
            own_.push_back(m.get());
        }
        out.push_back(m.get());
    }
    return out;
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (materials.empty()) materials.push_back(std::move(m));
    else materials[0] = std::move(m);
}

void Renderer::OnEnable() { RenderSystem::of(world()).add(this); }
void Renderer::OnDisable() {
    if (auto* rs = world().findSystem<RenderSystem>()) rs->remove(this);
}

void MeshRenderer::Awake() { filter_ = GetComponent<MeshFilter>(); }

std::shared_ptr<const Mesh> MeshRenderer::drawMesh() const {
    // Looked up again while missing, so a MeshFilter added after Awake is still found.
    if (!filter_) filter_ = GetComponent<MeshFilter>();
    if (!filter_ || !filter_->mesh || filter_->mesh->indices.empty()) return nullptr;
    return filter_->mesh;
}

Bounds MeshRenderer::worldBounds() const {
    std::shared_ptr<const Mesh> m = drawMesh();
    // Minimum above maximum: an inside-out box that stands for nothing to draw.
    if (!m) return {glm::vec3(1), glm::vec3(-1)};
    const glm::mat4& w = transform()->localToWorldMatrix();
    // Centre and extents through the absolute matrix: the tight box of the transformed box.
    glm::vec3 c = glm::vec3(w * glm::vec4(m->bounds.center(), 1));
    glm::vec3 e = m->bounds.size() * 0.5f;
    glm::mat3 a(w);
    for (int i = 0; i < 3; ++i) a[i] = glm::abs(a[i]);
    // A box with half-size 0.5 turned 45 degrees about Z gets 0.5 * 0.707 + 0.5 * 0.707 = 0.707 in
    // x and y. Without the absolute values the terms could cancel and the box would be too small.
    glm::vec3 we = a * e;
    return {c - we, c + we};
}

}  // namespace eng
