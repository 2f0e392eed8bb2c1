// Marks an object's mesh as walkable geometry for the bake (floors and walls drawn from a mesh
// without a collider). The mesh is taken in the object's world pose at bake time.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"

namespace eng {

class NavMeshSource : public Component {
public:
    // A content path or "primitive:<name>".
    std::shared_ptr<Mesh> mesh;

private:
    // A scene with sources has navigation: the system must exist to bake when it loads.
    void Awake() override;
};

}  // namespace eng
