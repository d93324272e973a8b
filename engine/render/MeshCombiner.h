#pragma once
// Merges meshes, each placed by its own matrix, into one mesh with a single sub-mesh (every part's
// sub-meshes joined). A vertex channel that any part has is kept for all: parts without it get the
// channel's neutral value (texture coordinate 0, white, the normal +z).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Matrix4x4.h"
#include "engine/render/Mesh.h"

namespace engine {

struct MeshPart {
    std::shared_ptr<const Mesh> mesh;
    Matrix4x4 transform;
};

class MeshCombiner {
public:
    static std::shared_ptr<Mesh> Combine(const std::vector<MeshPart>& parts, std::string name);
};

} // namespace engine
