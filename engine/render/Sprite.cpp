/*
 * Builds sprites whose pixel rectangle, texture coordinates and scale agree with each other, so
 * that drawing code can use them unchecked. Both factories return null without a texture, and the
 * whole-texture one passes its rectangle on to the other.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    if (!texture) return nullptr;
    std::shared_ptr<Sprite> s(new Sprite());
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    float x0 = std::clamp(rect.x, 0.0f, tw), y0 = std::clamp(rect.y, 0.0f, th);
    // Clamping from x0 keeps the width from going negative. In a texture 64 wide, x 50 with width
    // 30 becomes 50 to 64, a width of 14.
    float x1 = std::clamp(rect.XMax(), x0, tw), y1 = std::clamp(rect.YMax(), y0, th);
    s->name_ = std::move(name);
    s->rect_ = Rect(x0, y0, x1 - x0, y1 - y0);
    s->uv_ = Rect(x0 / tw, y0 / th, (x1 - x0) / tw, (y1 - y0) / th);
    s->pivot_ = pivot;
    s->border_ = border;
    s->pixelsPerUnit_ = std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    s->texture_ = std::move(texture);
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    if (!texture) return nullptr;
    Rect whole(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
    return Create(std::move(name), std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

Bounds Sprite::bounds() const {
    Vector2 size = SizeInUnits();
    // A size of 2 by 1 with pivot (0, 0) puts the centre at (1, 0.5).
    Vector2 centre((0.5f - pivot_.x) * size.x, (0.5f - pivot_.y) * size.y);
    return Bounds(Vector3(centre.x, centre.y, 0.0f), Vector3(size.x, size.y, 0.0f));
}

} // namespace engine
