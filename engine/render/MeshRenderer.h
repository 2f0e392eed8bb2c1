// What is drawn: MeshFilter names the mesh, a Renderer draws it with its materials (one per
// sub-mesh; our meshes have one, so the first material is used).
//
// Renderers know whether some camera saw them in the last rendered frame (isVisible, judged on
// the camera frustum and drawn-layer mask, also headless) and call OnBecameVisible /
// OnBecameInvisible on every component of their object when that changes.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"
#include "engine/render/Material.h"

namespace eng {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> mesh;
};

class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> materials;  // shared: changes show on every user
    bool castShadows = true, receiveShadows = true;    // no shadows are drawn; kept for scenes

    // The first material as this renderer's own copy (made on first call, then kept): changes
    // show on this renderer only. Never null: a renderer without materials gets a Standard one.
    Material* material();
    // All materials as own copies.
    std::vector<Material*> instanceMaterials();
    std::shared_ptr<Material> sharedMaterial() const { return materials.empty() ? nullptr : materials[0]; }
    void setSharedMaterial(std::shared_ptr<Material> m);
    void setMaterial(std::shared_ptr<Material> m) { setSharedMaterial(std::move(m)); }

    bool isVisible() const { return visible_; }
    // World-space box; empty (min > max) when there is nothing to draw.
    virtual Bounds worldBounds() const = 0;
    // The mesh to draw, or null (no filter, no mesh, no triangles).
    virtual std::shared_ptr<const Mesh> drawMesh() const = 0;

private:
    friend class RenderSystem;
    void OnEnable() override;
    void OnDisable() override;
    std::vector<const Material*> own_;  // the materials that are this renderer's own copies
    bool visible_ = false;
};

class MeshRenderer : public Renderer {
public:
    Bounds worldBounds() const override;
    std::shared_ptr<const Mesh> drawMesh() const override;

private:
    void Awake() override;
    mutable Ref<MeshFilter> filter_;
};

}  // namespace eng
