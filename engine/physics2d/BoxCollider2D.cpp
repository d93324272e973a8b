#include "engine/physics2d/BoxCollider2D.h"

#include <cmath>

namespace engine {

bool BoxCollider2D::ContainsLocal(Vector2 p) const {
    return std::fabs(p.x) <= std::fabs(size.x) * 0.5f && std::fabs(p.y) <= std::fabs(size.y) * 0.5f;
}

Bounds BoxCollider2D::bounds() const {
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    return WorldBoundsOf({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}});
}

} // namespace engine
