#pragma once
// One piece of a collider's outline in its object's own space (offset applied, scale not): what the
// physics world turns into fixtures.
#include <vector>

#include "engine/base/Vector2.h"

namespace engine {

struct ColliderShape2D {
    enum class Kind {
        Polygon,
        Circle,
        Chain
    };
    Kind kind = Kind::Polygon;
    // Polygon: a simple polygon of either winding; Chain: an open line through the points.
    std::vector<Vector2> points;
    // Circle only.
    Vector2 center;
    float radius = 0;
};

} // namespace engine
