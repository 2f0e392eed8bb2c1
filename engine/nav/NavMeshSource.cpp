/*
 * Feeds the meshes of enabled NavMeshSource components to the bake, placed by each object's world
 * matrix.
 */
#include "engine/nav/NavMeshSource.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"

namespace eng {

void NavMeshSource::Awake() { world().system<NavSystem>(); }

void CollectNavMeshSources(World& w, NavTriangles& out) {
    // Sources without a mesh are skipped too.
    for (NavMeshSource* s : w.FindObjectsOfType<NavMeshSource>())
        if (s->enabled() && s->mesh) out.add(*s->mesh, s->transform()->localToWorldMatrix());
}

ENG_REGISTER(NavMeshSource) {
    r.field("mesh", &NavMeshSource::mesh);
}

}  // namespace eng
