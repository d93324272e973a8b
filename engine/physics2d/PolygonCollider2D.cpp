/*
 * Tests points against a polygon and emits it as one collision shape. Both read the same list,
 * which SetPath swaps whole and the registry exposes as a field.
 */
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/scene/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace engine {

void PolygonCollider2D::RegisterType() {
    TypeRegistry::Register<PolygonCollider2D>("PolygonCollider2D")
        .Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("points", &PolygonCollider2D::points);
}

namespace {

bool OnSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a, ap = p - a;
    const float cross = ab.x * ap.y - ab.y * ap.x;
    const float scale = std::max(ab.SqrMagnitude(), 1e-12f);
    // cross divided by the edge length is the distance from the line, so an edge of length 2
    // allows a cross of 2e-6, or 1e-6 units.
    if (std::fabs(cross) > 1e-6f * std::sqrt(scale)) return false;
    const float dot = Vector2::Dot(ap, ab);
    return dot >= 0.0f && dot <= ab.SqrMagnitude();
}

} // namespace

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    return index == 0 ? points : std::vector<Vector2>{};
}

bool PolygonCollider2D::SetPath(int index, std::vector<Vector2> path) {
    if (index != 0) return false;
    points = std::move(path);
    return true;
}

bool PolygonCollider2D::ContainsLocal(Vector2 p) const {
    const std::size_t n = points.size();
    if (n < 3) return false;
    // Edges count as inside; elsewhere, an odd number of crossings to the right.
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = points[i], b = points[j];
        if (OnSegment(p, a, b)) return true;
        // A level edge fails the first test, so the division never sees b.y equal to a.y. For the
        // unit square and p = (0, 0), the right edge crosses at x = 0.5 and the left at -0.5: one
        // crossing to the right, so inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

Bounds PolygonCollider2D::bounds() const { return WorldBoundsOf(points); }

void PolygonCollider2D::CollectShapes(std::vector<ColliderShape2D>& out) const {
    ColliderShape2D polygon;
    for (Vector2 p : points) polygon.points.push_back(p + offset);
    out.push_back(std::move(polygon));
}

} // namespace engine
