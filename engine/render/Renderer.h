#pragma once
// The base of every component that draws: its materials (shared, or its own copy), its place in the
// sorting (layer by name, then order in the layer) and its bounds. The Graphics front end visits the
// enabled renderers on active objects, culls them against each camera and asks the survivors, in
// drawing order, to add their geometry. A subclass that overrides OnEnable or OnDisable calls these.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Bounds.h"
#include "engine/base/Event.h"
#include "engine/render/Material.h"
#include "engine/render/Matrix4x4.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class DrawList;
class Texture;
struct RenderView;

class Renderer : public Component {
public:
    // A renderer's material slots: the shared materials and, once asked for, its own copies.
    struct MaterialList {
        std::vector<std::shared_ptr<Material>> shared;
        std::vector<std::shared_ptr<Material>> own; // null where no copy was made
    };

    std::string sortingLayerName{"Default"};
    int sortingOrder = 0;

    // The position of sortingLayerName among the layers (an unknown name sorts as Default).
    int sortingLayerIndex() const;

    // Slot 0. Setting a shared material drops the own copy of that slot.
    std::shared_ptr<Material> sharedMaterial() const { return sharedMaterial(0); }
    std::shared_ptr<Material> sharedMaterial(int slot) const;
    void SetSharedMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(0, std::move(material)); }
    void SetSharedMaterial(int slot, std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_.shared; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    int materialCount() const { return static_cast<int>(materials_.shared.size()); }
    // This renderer's own copy of a slot's material, made on first call from the shared one (or from the
    // default material when the slot is empty); from then on the renderer draws with it and changes to
    // the shared material no longer reach it. Null for a slot below 0.
    Material* material(int slot = 0);
    // What slot is drawn with: the own copy, else the shared material, else the fallback.
    const Material* DrawMaterial(int slot) const;

    // World-space box around what it draws; empty (zero size at the object's position) when nothing.
    Bounds bounds() const;
    // Drawn by at least one camera in the last frame.
    bool isVisible() const { return visible_; }
    // Raised when a camera has found this renderer in its view and is about to take its geometry; a
    // handler may still move the object (a billboard turning to that camera).
    Event<Camera&> willRender;

    // Every enabled renderer on an active object, of every world, in the order they were enabled.
    static const std::vector<Renderer*>& Live();
    std::uint64_t enableSequence() const { return sequence_; }

    // The front end's side.
    // The world box for the given pose; false when there is nothing to draw.
    virtual bool GetWorldBounds(const Matrix4x4& localToWorld, Bounds& out) const = 0;
    virtual void Emit(DrawList& list, const RenderView& view) const = 0;
    // The texture its geometry is drawn with, when it overrides the material's (sprites).
    virtual const Texture* BatchTexture() const { return nullptr; }
    void SetVisible(bool visible) { visible_ = visible; }

    // The eight corners of a local box through a pose, boxed again.
    static Bounds TransformBounds(const Matrix4x4& localToWorld, const Bounds& local);

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A slot with no material draws with this (sprites, lines: the default material; meshes: nothing).
    virtual const Material* FallbackMaterial() const { return Material::Default().get(); }
    // The fields every renderer declares last: its material slots, under the name its data uses, and its
    // sorting.
    template <typename Builder> static void RendererFields(Builder& type, const char* materialsName) {
        type.Field(materialsName, &Renderer::materials_)
            .Field("sortingLayerName", &Renderer::sortingLayerName)
            .Field("sortingOrder", &Renderer::sortingOrder);
    }

private:
    MaterialList materials_;
    std::uint64_t sequence_ = 0;
    bool visible_ = false;
    mutable int layerIndex_ = -1;
    mutable unsigned layerGeneration_ = 0;
    mutable std::string layerName_;
};

// Materials in a scene file: a material name, a list of names (null for an empty slot), or null.
template <> struct FieldCodec<Renderer::MaterialList> {
    static bool Read(const nlohmann::json& j, Renderer::MaterialList& v, FieldReader& r) {
        std::vector<std::shared_ptr<Material>> shared;
        if (j.is_array()) {
            if (!FieldCodec<std::vector<std::shared_ptr<Material>>>::Read(j, shared, r)) return false;
        } else {
            shared.emplace_back();
            if (!FieldCodec<std::shared_ptr<Material>>::Read(j, shared.back(), r)) return false;
            if (!shared.back()) shared.clear();
        }
        v.shared = std::move(shared);
        v.own.clear();
        return true;
    }
};

} // namespace engine
