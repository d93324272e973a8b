#pragma once
// Holds the mesh its object's MeshRenderer draws.
#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // The object's own mesh: a copy of the shared one (or an empty mesh) made on first call, which from
    // then on is the filter's mesh.
    Mesh* mesh();

    static void RegisterType();

private:
    std::shared_ptr<Mesh> mesh_;
    bool ownCopy_ = false;
};

} // namespace engine
