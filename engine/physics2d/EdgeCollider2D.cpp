/*
 * Gives an open line its world box and hands its points to the physics world as one chain.
 */
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void EdgeCollider2D::RegisterType() {
    TypeRegistry::Register<EdgeCollider2D>("EdgeCollider2D")
        .Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("points", &EdgeCollider2D::points);
}

Bounds EdgeCollider2D::bounds() const { return WorldBoundsOf(points); }

void EdgeCollider2D::CollectShapes(std::vector<ColliderShape2D>& out) const {
    ColliderShape2D chain;
    // A new shape starts as Polygon, which would be closed and filled, so the kind must be set.
    chain.kind = ColliderShape2D::Kind::Chain;
    for (Vector2 p : points) chain.points.push_back(p + offset);
    out.push_back(std::move(chain));
}

} // namespace engine
