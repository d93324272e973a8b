/*
 * Works in three passes: it lists the distinct material names below the object, sorts the meshes
 * of single-material renderers into those groups, then builds one child per group. Mesh parts are
 * expressed in this object's space, so the children need no offset of their own.
 */
#include "effects/CombineChildren.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

void CombineChildren::RegisterType() { engine::TypeRegistry::Register<CombineChildren>("CombineChildren"); }

void CombineChildren::Start() {
    const engine::Matrix4x4 worldToLocal = engine::Matrix4x4::LocalToWorld(*transform()).Inverse();

    // Material names in the order first seen; two materials of one name share a mesh.
    struct Group {
        std::string name;
        std::shared_ptr<engine::Material> material;
        std::vector<engine::MeshPart> parts;
    };
    std::vector<Group> groups;
    auto groupOf = [&groups](const std::string& name) -> Group* {
        for (Group& g : groups)
            if (g.name == name) return &g;
        return nullptr;
    };

    std::vector<engine::MeshRenderer*> renderers;
    gameObject()->GetComponentsInChildren<engine::MeshRenderer>(renderers);
    // The first material seen under a name is the one its merged mesh will use.
    for (engine::MeshRenderer* r : renderers)
        for (const auto& m : r->sharedMaterials())
            if (m && !groupOf(m->name())) groups.push_back({m->name(), m, {}});

    std::vector<engine::MeshFilter*> filters;
    gameObject()->GetComponentsInChildren<engine::MeshFilter>(filters);
    for (engine::MeshFilter* f : filters) {
        engine::MeshRenderer* r = f->GetComponent<engine::MeshRenderer>();
        if (!f->sharedMesh() || !r || r->materialCount() != 1 || !r->sharedMaterial()) continue;
        // The pointer stays valid because groups no longer grows after the first pass.
        Group* g = groupOf(r->sharedMaterial()->name());
        if (!g) continue;
        // Takes the part from its own space to world space, then into this object's space.
        g->parts.push_back({f->sharedMesh(), worldToLocal * engine::Matrix4x4::LocalToWorld(*f->transform())});
        // Without this the part would be drawn twice, by itself and in the merged mesh.
        engine::Destroy(r);
    }

    for (Group& g : groups) {
        engine::GameObject* combined = engine::GameObject::Create("Combined mesh", transform());
        engine::Transform& t = *combined->transform();
        // The merged vertices are already in the parent's space, so any other local transform
        // would shift them a second time.
        t.SetLocalPosition({});
        t.SetLocalRotation(engine::Quaternion::Identity());
        t.SetLocalScale(engine::Vector3::One());
        combined->AddComponent<engine::MeshFilter>()->SetSharedMesh(
            engine::MeshCombiner::Combine(g.parts, "Combined mesh"));
        combined->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(g.material);
    }
}
