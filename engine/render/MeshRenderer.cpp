/*
 * Feeds the mesh of the object's MeshFilter to the draw list, with one Append per drawn sub-mesh
 * and vertices already in world space. FindMesh looks the mesh up again on each call, so a swapped
 * mesh shows without notice. Bounds and drawing both treat a missing filter, a null mesh and a
 * mesh without vertices as nothing to show.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderView.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void MeshRenderer::RegisterType() {
    auto type = TypeRegistry::Register<MeshRenderer>("MeshRenderer");
    RendererFields(type, "materials");
}

const Mesh* MeshRenderer::FindMesh() const {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const Mesh* mesh = filter ? filter->sharedMesh().get() : nullptr;
    return mesh && mesh->vertexCount() > 0 ? mesh : nullptr;
}

bool MeshRenderer::GetWorldBounds(const Matrix4x4& localToWorld, Bounds& out) const {
    const Mesh* mesh = FindMesh();
    if (!mesh) return false;
    out = TransformBounds(localToWorld, mesh->bounds());
    return true;
}

void MeshRenderer::Emit(DrawList& list, const RenderView& view) const {
    const Mesh* mesh = FindMesh();
    if (!mesh) return;
    const auto& pos = mesh->vertices();
    // A channel whose length differs from the positions is ignored whole, so indexing it by vertex
    // below stays in range; the defaults are coordinate 0 and white.
    const bool hasUv = mesh->uv().size() == pos.size();
    const bool hasColour = mesh->colors().size() == pos.size();
    const auto count = static_cast<std::uint32_t>(pos.size());
    for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
        const Material* mat = DrawMaterial(sub);
        const auto& tri = mesh->GetTriangles(sub);
        if (!mat || tri.empty()) continue;
        // Each sub-mesh gets the whole vertex array: simple, and meshes here are small.
        RenderVertex* v = list.Append(mat, nullptr, count, tri.data(), static_cast<std::uint32_t>(tri.size()));
        for (std::uint32_t i = 0; i < count; ++i) {
            v[i].position = view.localToWorld.MultiplyPoint3x4(pos[i]);
            v[i].uv = hasUv ? mesh->uv()[i] : Vector2();
            v[i].color = hasColour ? Color32::From(mesh->colors()[i]) : Color32(255, 255, 255, 255);
        }
    }
}

} // namespace engine
