#pragma once
// A piece of a texture placed in the world: its rectangle in the texture's pixels, the pivot the
// object's position stands on, and how many texture pixels make one world unit.
#include <memory>
#include <string>

#include "engine/base/Bounds.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector4.h"

namespace engine {

class Texture;

class Sprite {
public:
    // rect in texture pixels from the bottom left; pivot 0..1 across the rect (it may lie outside);
    // a rect that leaves the texture is clipped to it, a pixels-per-unit of 0 or less becomes 100.
    // border: the pixels a stretched UI image keeps as they are, left (x), bottom (y), right (z), top (w).
    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          Vector4 border = {});
    // The whole texture, centred.
    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture> texture,
                                          float pixelsPerUnit = 100.0f);

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    Vector4 border() const { return border_; }
    // The rect in texture coordinates (0..1).
    Rect uv() const { return uv_; }
    // In world units around the pivot, before the object's transform.
    Bounds bounds() const;
    Vector2 SizeInUnits() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

private:
    Sprite() = default;

    std::string name_;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Rect uv_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    Vector4 border_;
};

} // namespace engine

#include "engine/render/NamedAssetCodec.h"
#include "engine/render/Pictures.h"

namespace engine {

// A sprite in a scene file is its picture name (see Pictures), or null for none.
template <> struct FieldCodec<std::shared_ptr<Sprite>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<Sprite>& v, FieldReader& r) {
        return NamedAssetCodec<Sprite, &Pictures::LoadSprite>::Read(j, v, r, "picture");
    }
};

} // namespace engine
