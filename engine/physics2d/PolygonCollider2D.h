#pragma once
// A simple polygon through points (one path, in the object's space, before offset). Fewer than three
// points enclose nothing.
#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    // A unit square until set.
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    int pathCount() const { return 1; }
    int GetTotalPointCount() const { return static_cast<int>(points.size()); }
    // Path 0 is the only one; any other reads empty and is not set.
    std::vector<Vector2> GetPath(int index) const;
    bool SetPath(int index, std::vector<Vector2> path);

    Bounds bounds() const override;
    void CollectShapes(std::vector<ColliderShape2D>& out) const override;

    static void RegisterType();

protected:
    bool ContainsLocal(Vector2 local) const override;
};

} // namespace engine
