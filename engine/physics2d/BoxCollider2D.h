#pragma once
// A rectangle of size around offset.
#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1.0f, 1.0f};

    Bounds bounds() const override;
    void CollectShapes(std::vector<ColliderShape2D>& out) const override;

    static void RegisterType();

protected:
    bool ContainsLocal(Vector2 local) const override;
};

} // namespace engine
