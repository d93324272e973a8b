/*
 * Derives the point test, world box and fixture outline of a rectangle from the halves of one
 * size.
 */
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/scene/TypeRegistry.h"

#include <cmath>

namespace engine {

void BoxCollider2D::RegisterType() {
    TypeRegistry::Register<BoxCollider2D>("BoxCollider2D")
        .Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("size", &BoxCollider2D::size);
}

bool BoxCollider2D::ContainsLocal(Vector2 p) const {
    // The edge counts as inside, and fabs lets a negative size act like a positive one: size.x of
    // 2 or -2 accepts p.x from -1 to 1.
    return std::fabs(p.x) <= std::fabs(size.x) * 0.5f && std::fabs(p.y) <= std::fabs(size.y) * 0.5f;
}

Bounds BoxCollider2D::bounds() const {
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    return WorldBoundsOf({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}});
}

void BoxCollider2D::CollectShapes(std::vector<ColliderShape2D>& out) const {
    // Absolute halves keep the corners in anticlockwise order whatever the signs of size.
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    ColliderShape2D box;
    box.points = {offset + Vector2(-hx, -hy), offset + Vector2(hx, -hy), offset + Vector2(hx, hy),
                  offset + Vector2(-hx, hy)};
    out.push_back(std::move(box));
}

} // namespace engine
