/*
 * Turns the points into a world box and an open chain.
 */
#include "engine/physics2d/EdgeCollider2D.h"

namespace engine {

Bounds EdgeCollider2D::bounds() const { return WorldBoundsOf(points); }

void EdgeCollider2D::CollectShapes(std::vector<ColliderShape2D>& out) const {
    ColliderShape2D chain;
    chain.kind = ColliderShape2D::Kind::Chain;
    // Offset is added here, while bounds leaves it to WorldBoundsOf.
    for (Vector2 p : points) chain.points.push_back(p + offset);
    out.push_back(std::move(chain));
}

} // namespace engine
