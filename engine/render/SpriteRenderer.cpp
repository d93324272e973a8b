/*
 * Turns a sprite into one textured quad on its object and answers how much of the world that quad
 * covers. Bounds and drawing both start from Corners, so a change to pivot, size or mirroring
 * there reaches the two alike. Nothing is cached: sprite, color and flips are read afresh on each
 * call, which is why animation and scene loading can simply assign them. Without a sprite there
 * are no bounds, no batch texture and no quad.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/render/DrawList.h"
#include "engine/render/Pictures.h"
#include "engine/render/RenderView.h"
#include "engine/render/Texture.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void SpriteRenderer::RegisterType() {
    auto type = TypeRegistry::Register<SpriteRenderer>("SpriteRenderer");
    type.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
    RendererFields(type, "material");
}

void SpriteRenderer::SetAnimatedSprite(const std::string& name) {
    if (std::shared_ptr<Sprite> s = Pictures::LoadSprite(name)) sprite = std::move(s);
}

// Needs a sprite; the callers test for one first. With a width of 4 units and pivot.x 0.25, x runs
// from -1 to 3, and flipX makes that 1 to -3, so c[0] may be the larger one afterwards.
void SpriteRenderer::Corners(float c[4]) const {
    Vector2 size = sprite->SizeInUnits();
    Vector2 pivot = sprite->pivot();
    c[0] = -pivot.x * size.x;
    c[1] = -pivot.y * size.y;
    c[2] = c[0] + size.x;
    c[3] = c[1] + size.y;
    // Mirroring the positions (not the texture coordinates) flips about the origin, pivot included.
    if (flipX) {
        c[0] = -c[0];
        c[2] = -c[2];
    }
    if (flipY) {
        c[1] = -c[1];
        c[3] = -c[3];
    }
}

bool SpriteRenderer::GetWorldBounds(const Matrix4x4& localToWorld, Bounds& out) const {
    if (!sprite) return false;
    float c[4];
    Corners(c);
    Bounds local;
    // A flip leaves the corners in falling order, so they are sorted again before they serve as
    // minimum and maximum.
    local.SetMinMax({std::min(c[0], c[2]), std::min(c[1], c[3]), 0.0f},
                    {std::max(c[0], c[2]), std::max(c[1], c[3]), 0.0f});
    out = TransformBounds(localToWorld, local);
    return true;
}

const Texture* SpriteRenderer::BatchTexture() const { return sprite ? sprite->texture().get() : nullptr; }

void SpriteRenderer::Emit(DrawList& list, const RenderView& view) const {
    if (!sprite) return;
    float c[4];
    Corners(c);
    const Rect uv = sprite->uv();
    const Color32 tint = Color32::From(color);
    RenderVertex* v = list.AppendQuad(DrawMaterial(0), sprite->texture().get(), tint.a == 255);
    const Matrix4x4& m = view.localToWorld;
    // Each corner keeps its texture coordinate wherever a flip has moved it, and that is what
    // mirrors the picture.
    v[0] = {m.MultiplyPoint3x4({c[0], c[1], 0}), {uv.XMin(), uv.YMin()}, tint};
    v[1] = {m.MultiplyPoint3x4({c[2], c[1], 0}), {uv.XMax(), uv.YMin()}, tint};
    v[2] = {m.MultiplyPoint3x4({c[2], c[3], 0}), {uv.XMax(), uv.YMax()}, tint};
    v[3] = {m.MultiplyPoint3x4({c[0], c[3], 0}), {uv.XMin(), uv.YMax()}, tint};
}

} // namespace engine
