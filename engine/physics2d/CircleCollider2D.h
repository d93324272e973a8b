#pragma once
// A disc of radius around offset. A stretched object stretches the circle into an ellipse.
#include "engine/physics2d/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

    Bounds bounds() const override;
    void CollectShapes(std::vector<ColliderShape2D>& out) const override;

    static void RegisterType();

protected:
    bool ContainsLocal(Vector2 local) const override;
};

} // namespace engine
