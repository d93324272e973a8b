/*
 * Derives the point test, world box and fixture outline of a disc from one radius, whose sign
 * never matters.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void CircleCollider2D::RegisterType() {
    TypeRegistry::Register<CircleCollider2D>("CircleCollider2D")
        .Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("radius", &CircleCollider2D::radius);
}

// Comparing squares avoids a root and makes a negative radius act like a positive one.
bool CircleCollider2D::ContainsLocal(Vector2 p) const { return p.SqrMagnitude() <= radius * radius; }

Bounds CircleCollider2D::bounds() const {
    const Transform* t = transform();
    const Vector3 s = t->lossyScale();
    // The larger axis scale covers a stretched disc: radius 0.5 under scale (2, 3) gives r 1.5, a
    // box 3 by 3.
    const float r = std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
    return Bounds(t->TransformPoint(offset), Vector3(2 * r, 2 * r, 0));
}

void CircleCollider2D::CollectShapes(std::vector<ColliderShape2D>& out) const {
    ColliderShape2D circle;
    circle.kind = ColliderShape2D::Kind::Circle;
    circle.center = offset;
    circle.radius = std::fabs(radius);
    out.push_back(std::move(circle));
}

} // namespace engine
