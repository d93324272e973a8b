#pragma once
// Splits a simple polygon into triangles by clipping ears. Either winding is accepted; collinear and
// repeated points are dropped from the triangles rather than making slivers. The answer is vertex
// indices into the given points, three per triangle, each triangle wound as the polygon is.
#include <vector>

#include "engine/base/Vector2.h"

namespace engine {

class Triangulator {
public:
    // Fewer than three points, or a polygon of no area, gives no triangles. A polygon whose edges
    // cross has no complete answer: clipping stops (in bounded time), logs once, and returns false
    // with the triangles found until then.
    static bool Triangulate(const std::vector<Vector2>& points, std::vector<int>& out);
    static std::vector<int> Triangulate(const std::vector<Vector2>& points);

    // Twice the signed area: positive for anticlockwise points.
    static float SignedArea2(const std::vector<Vector2>& points);
};

} // namespace engine
