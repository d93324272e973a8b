#pragma once
// Draws the mesh of its object's MeshFilter: sub-mesh i with material slot i. A slot without a material
// draws nothing.
#include "engine/render/Renderer.h"

namespace engine {

class Mesh;

class MeshRenderer : public Renderer {
public:
    bool GetWorldBounds(const Matrix4x4& localToWorld, Bounds& out) const override;
    void Emit(DrawList& list, const RenderView& view) const override;

    static void RegisterType();

protected:
    const Material* FallbackMaterial() const override { return nullptr; }

private:
    const Mesh* FindMesh() const;
};

} // namespace engine
