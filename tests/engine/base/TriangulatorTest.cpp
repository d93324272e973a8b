// Ear clipping: the triangles cover the polygon exactly, whichever way it winds, and bad outlines end.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Triangulator.h"

using namespace engine;

namespace {

// Takes the indices in threes and adds up absolute areas, so a triangle wound the wrong way can't
// cancel another, and overlapping ones push the sum above the polygon's area.
float AreaOfTriangles(const std::vector<Vector2>& p, const std::vector<int>& t) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector2 a = p[t[i]], b = p[t[i + 1]], c = p[t[i + 2]];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    return area;
}

// Alternates between the two radii in steps of pi / tips, anticlockwise from (outer, 0). Five tips
// give ten points 36 degrees apart, and the inner ones are the concave corners that can't be ears.
std::vector<Vector2> Star(int tips, float outer, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < 2 * tips; ++i) {
        const float a = static_cast<float>(i) * std::numbers::pi_v<float> / static_cast<float>(tips);
        const float r = i % 2 == 0 ? outer : inner;
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return points;
}

std::vector<Vector2> Reversed(std::vector<Vector2> p) { return {p.rbegin(), p.rend()}; }

TEST(Triangulator, CoversTheSameAreaInEitherWinding) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
    };
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        {"L shape", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}},
        {"five-pointed star", Star(5, 2.0f, 0.8f)},
        {"collinear points on the edges", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}},
        {"a repeated point", {{0, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}}},
    };
    for (const Case& c : cases) {
        // SignedArea2 is twice the area, with its sign giving the winding: the 2 by 2 square
        // yields 8, halved to 4.
        const float expected = std::fabs(Triangulator::SignedArea2(c.points)) * 0.5f;
        for (const auto& points : {c.points, Reversed(c.points)}) {
            std::vector<int> triangles;
            EXPECT_TRUE(Triangulator::Triangulate(points, triangles)) << c.name;
            EXPECT_EQ(triangles.size() % 3, 0u) << c.name;
            EXPECT_NEAR(AreaOfTriangles(points, triangles), expected, 1e-4f) << c.name;
            // Every triangle winds as the polygon does.
            const bool anticlockwise = Triangulator::SignedArea2(points) > 0;
            for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
                const std::vector<Vector2> tri = {points[triangles[i]], points[triangles[i + 1]],
                                                  points[triangles[i + 2]]};
                // A triangle without area counts as not anticlockwise, so for an anticlockwise
                // outline this also fails on slivers cut from the collinear or repeated points.
                EXPECT_EQ(Triangulator::SignedArea2(tri) > 0, anticlockwise) << c.name;
            }
        }
    }
}

TEST(Triangulator, FewerThanThreePointsOrNoAreaGiveNoTriangles) {
    for (const std::vector<Vector2>& points : std::vector<std::vector<Vector2>>{
             {}, {{1, 1}}, {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}}) {
        // The leftover entry shows that the output is emptied first, not appended to. Having
        // nothing to cover counts as success, so the result is still true.
        std::vector<int> triangles = {7};
        EXPECT_TRUE(Triangulator::Triangulate(points, triangles));
        EXPECT_TRUE(triangles.empty()) << points.size() << " points";
    }
}

TEST(Triangulator, CrossingEdgesStopAndAreReported) {
    // A bow tie with a loop: its edges cross, so no complete set of ears exists.
    const std::vector<Vector2> crossed = {{0, 0}, {4, 4}, {4, 0}, {0, 4}, {-1, 2}, {5, 2}};
    LogCapture log;
    std::vector<int> triangles;
    EXPECT_FALSE(Triangulator::Triangulate(crossed, triangles));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "edges cross"));
    // Some ears may have been cut before it stopped, but never more than a simple polygon has: n -
    // 2 triangles, here 4, or 12 indices.
    EXPECT_LE(triangles.size(), 3u * (crossed.size() - 2));
}

} // namespace
