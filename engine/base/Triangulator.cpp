#include "engine/base/Triangulator.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Cross product of (b - a) and (c - a): positive when a, b, c turn anticlockwise. Computed in double so
// that nearly collinear points on large shapes keep their sign.
double Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
           (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

// Inside or on the edge of the anticlockwise triangle a, b, c.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

} // namespace

float Triangulator::SignedArea2(const std::vector<Vector2>& points) {
    double area = 0;
    const std::size_t n = points.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
        area += static_cast<double>(points[j].x) * points[i].y - static_cast<double>(points[i].x) * points[j].y;
    return static_cast<float>(area);
}

bool Triangulator::Triangulate(const std::vector<Vector2>& points, std::vector<int>& out) {
    out.clear();
    const int n = static_cast<int>(points.size());
    if (n < 3) return true;
    const float area2 = SignedArea2(points);
    if (area2 == 0.0f || !std::isfinite(area2)) return true;
    const bool anticlockwise = area2 > 0;

    // The remaining polygon as a ring of indices, walked anticlockwise whatever the input's winding.
    std::vector<int> prev(n), next(n);
    for (int i = 0; i < n; ++i) {
        const int forward = (i + 1) % n, backward = (i + n - 1) % n;
        next[i] = anticlockwise ? forward : backward;
        prev[i] = anticlockwise ? backward : forward;
    }
    out.reserve(static_cast<std::size_t>(3 * (n - 2)));

    auto isEar = [&](int v) {
        const int a = prev[v], c = next[v];
        const Vector2 pa = points[a], pb = points[v], pc = points[c];
        if (Cross(pa, pb, pc) <= 0) return false; // reflex or flat: not an ear
        for (int w = next[c]; w != a; w = next[w]) {
            const Vector2 p = points[w];
            if (p == pa || p == pb || p == pc) continue; // a repeated point touches, it does not block
            if (InTriangle(p, pa, pb, pc)) return false;
        }
        return true;
    };

    int remaining = n;
    int v = 0;
    // Each full lap without a clip means no ear is left: only a polygon whose edges cross gets there.
    int sinceLastClip = 0;
    while (remaining > 3) {
        const int a = prev[v], c = next[v];
        const double turn = Cross(points[a], points[v], points[c]);
        const bool flat = turn == 0 || points[a] == points[v] || points[v] == points[c];
        if (flat || isEar(v)) {
            if (!flat) {
                // Anticlockwise a, v, c; reversed back for a clockwise polygon.
                if (anticlockwise) out.insert(out.end(), {a, v, c});
                else out.insert(out.end(), {c, v, a});
            }
            next[a] = c;
            prev[c] = a;
            --remaining;
            sinceLastClip = 0;
            v = a; // the neighbour may have become an ear
            continue;
        }
        v = next[v];
        if (++sinceLastClip > remaining) {
            Log::Error("Triangulator: the polygon's edges cross; " + std::to_string(remaining) + " of " +
                       std::to_string(n) + " points could not be clipped");
            return false;
        }
    }
    const int a = prev[v], c = next[v];
    if (Cross(points[a], points[v], points[c]) > 0) {
        if (anticlockwise) out.insert(out.end(), {a, v, c});
        else out.insert(out.end(), {c, v, a});
    }
    return true;
}

std::vector<int> Triangulator::Triangulate(const std::vector<Vector2>& points) {
    std::vector<int> out;
    Triangulate(points, out);
    return out;
}

} // namespace engine
