/*
 * Gathers the world-space triangles of static colliders as bake input, one collider at a time
 * through a reused buffer.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"

namespace eng {

void CollectStaticColliders(World& w, NavTriangles& out) {
    WorldTriangles tris;
    for (Collider* c : w.FindObjectsOfType<Collider>()) {
        if (!c->object()->isStatic || !c->isStaticGeometry()) continue;
        // Without clearing, each collider would add the triangles of those before it again.
        tris.vertices.clear();
        tris.indices.clear();
        c->AppendWorldTriangles(tris);
        out.add(tris.vertices, tris.indices, glm::mat4(1.0f));
    }
}

}  // namespace eng
