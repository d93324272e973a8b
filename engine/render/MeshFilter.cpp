/*
 * Swaps the shared mesh for a private copy on the first mesh() call; SetSharedMesh drops that
 * copy, so a later mesh() call copies anew.
 */
#include "engine/render/MeshFilter.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void MeshFilter::RegisterType() { TypeRegistry::Register<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::mesh_); }

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    ownCopy_ = false;
}

Mesh* MeshFilter::mesh() {
    if (!ownCopy_) {
        mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
        ownCopy_ = true;
    }
    return mesh_.get();
}

} // namespace engine
