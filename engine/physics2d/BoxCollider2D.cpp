/*
 * Gives a rectangle its point test, world box and outline, each reaching half of size either side
 * of offset.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <cmath>

namespace engine {

bool BoxCollider2D::ContainsLocal(Vector2 p) const {
    return std::fabs(p.x) <= std::fabs(size.x) * 0.5f && std::fabs(p.y) <= std::fabs(size.y) * 0.5f;
}

// The corners leave out offset because WorldBoundsOf adds it; CollectShapes has to add it itself.
Bounds BoxCollider2D::bounds() const {
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    return WorldBoundsOf({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}});
}

void BoxCollider2D::CollectShapes(std::vector<ColliderShape2D>& out) const {
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    ColliderShape2D box;
    box.points = {offset + Vector2(-hx, -hy), offset + Vector2(hx, -hy), offset + Vector2(hx, hy),
                  offset + Vector2(-hx, hy)};
    out.push_back(std::move(box));
}

} // namespace engine
