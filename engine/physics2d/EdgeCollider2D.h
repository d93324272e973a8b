#pragma once
// An open line through points (in the object's space, before offset). It encloses nothing, so point
// queries never find it; bodies collide with its segments.
#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vector2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};

    int pointCount() const { return static_cast<int>(points.size()); }
    Bounds bounds() const override;
    void CollectShapes(std::vector<ColliderShape2D>& out) const override;

    static void RegisterType();

protected:
    bool ContainsLocal(Vector2) const override { return false; }
};

} // namespace engine
