/*
 * Keeps a renderer's material slots, its cached sorting position and its entry in the list of
 * enabled renderers. Drawing looks for a slot's own copy before the shared material, so the
 * setters drop copies to let a new shared material show. World bounds come from the subclass
 * through GetWorldBounds.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/EnabledList.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/GameObject.h"

namespace engine {

const std::vector<Renderer*>& Renderer::Live() { return EnabledList<Renderer>::All(); }

void Renderer::OnEnable() { sequence_ = EnabledList<Renderer>::Add(this); }

void Renderer::OnDisable() {
    EnabledList<Renderer>::Remove(this);
    // Off the list it may not be visited again, so a leftover true would stay.
    visible_ = false;
}

int Renderer::sortingLayerIndex() const {
    // sortingLayerName is a public field that can change without a call, so the name is compared
    // each time as well as the layers' generation.
    if (layerGeneration_ != SortingLayers::Generation() || layerName_ != sortingLayerName) {
        layerIndex_ = SortingLayers::Resolve(sortingLayerName);
        layerName_ = sortingLayerName;
        layerGeneration_ = SortingLayers::Generation();
    }
    return layerIndex_;
}

std::shared_ptr<Material> Renderer::sharedMaterial(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= materials_.shared.size()) return nullptr;
    return materials_.shared[static_cast<std::size_t>(slot)];
}

void Renderer::SetSharedMaterial(int slot, std::shared_ptr<Material> material) {
    if (slot < 0) return;
    const auto s = static_cast<std::size_t>(slot);
    // Setting slot 2 of an empty list makes three slots; 0 and 1 stay null and draw with
    // FallbackMaterial().
    if (materials_.shared.size() <= s) materials_.shared.resize(s + 1);
    materials_.shared[s] = std::move(material);
    // Pointers that material() gave out for this slot may dangle after this.
    if (s < materials_.own.size()) materials_.own[s].reset();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_.shared = std::move(materials);
    materials_.own.clear();
}

Material* Renderer::material(int slot) {
    if (slot < 0) return nullptr;
    const auto s = static_cast<std::size_t>(slot);
    // Asking for a copy can therefore raise materialCount().
    if (materials_.shared.size() <= s) materials_.shared.resize(s + 1);
    if (materials_.own.size() <= s) materials_.own.resize(s + 1);
    if (!materials_.own[s]) {
        const Material* from = materials_.shared[s] ? materials_.shared[s].get() : Material::Default().get();
        materials_.own[s] = std::make_shared<Material>(*from);
        materials_.own[s]->SetName(from->name() + " (" + gameObject()->name() + ")");
    }
    return materials_.own[s].get();
}

const Material* Renderer::DrawMaterial(int slot) const {
    // A negative slot turns into a huge index, fails both size checks and gets the fallback.
    const auto s = static_cast<std::size_t>(slot);
    if (s < materials_.own.size() && materials_.own[s]) return materials_.own[s].get();
    if (s < materials_.shared.size() && materials_.shared[s]) return materials_.shared[s].get();
    return FallbackMaterial();
}

Bounds Renderer::bounds() const {
    Matrix4x4 m = Matrix4x4::LocalToWorld(*transform());
    Bounds b;
    if (!GetWorldBounds(m, b)) b = Bounds(m.GetPosition(), Vector3());
    return b;
}

Bounds Renderer::TransformBounds(const Matrix4x4& m, const Bounds& local) {
    Vector3 lo = local.Min(), hi = local.Max();
    Vector3 first = m.MultiplyPoint3x4(lo);
    Bounds out(first, Vector3());
    // The bits of i choose the corner: 5 is binary 101, so high x, low y, high z. Corner 0 is lo,
    // already in the box. A rotation can make any corner the outermost, so two are not enough.
    for (int i = 1; i < 8; ++i) {
        Vector3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        out.Encapsulate(m.MultiplyPoint3x4(corner));
    }
    return out;
}

} // namespace engine
