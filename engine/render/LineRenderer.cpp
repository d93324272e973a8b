/*
 * Builds a ribbon afresh on each Emit: two vertices per point, one on either edge, and two
 * triangles per segment. Both Emit and GetWorldBounds take their points through WorldPoint, so
 * they agree on which space the points are in. Emit first fills the scratch arrays with points,
 * running distances and indices, then writes the vertices straight into the memory Append returns.
 * A line of fewer than two points has no bounds and draws nothing.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

void LineRenderer::RegisterType() {
    auto type = TypeRegistry::Register<LineRenderer>("LineRenderer");
    type.Field("positions", &LineRenderer::positions_)
        .Field("loop", &LineRenderer::loop)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);
    RendererFields(type, "material");
}

namespace {

// Reused between lines so that drawing allocates nothing once warmed up.
struct Scratch {
    std::vector<Vector3> points;
    std::vector<float> along; // distance from the first point
    std::vector<std::uint32_t> indices;
};

// One instance serves every line, so its contents mean something only within a single Emit, which
// refills each array before reading it.
Scratch& S() {
    static Scratch scratch;
    return scratch;
}

// How far a joint's corner may reach, in half widths, before a sharp turn is cut off.
constexpr float kMaxMiter = 4.0f;

} // namespace

// A negative count is raised to 0 before the cast, which would otherwise turn it into an enormous
// size.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(count, 0))); }

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < positions_.size()
               ? positions_[static_cast<std::size_t>(index)]
               : Vector3();
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index >= 0 && static_cast<std::size_t>(index) < positions_.size())
        positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::WorldPoint(const Matrix4x4& localToWorld, std::size_t i) const {
    return useWorldSpace ? positions_[i] : localToWorld.MultiplyPoint3x4(positions_[i]);
}

bool LineRenderer::GetWorldBounds(const Matrix4x4& localToWorld, Bounds& out) const {
    if (positions_.size() < 2) return false;
    out = Bounds(WorldPoint(localToWorld, 0), Vector3());
    for (std::size_t i = 1; i < positions_.size(); ++i) out.Encapsulate(WorldPoint(localToWorld, i));
    // Widths may be negative, hence fabs. Widths 0.2 and 0.6 add 0.3 on each axis, since the strip
    // turns with the camera.
    const float half = std::max(std::fabs(startWidth), std::fabs(endWidth)) * 0.5f;
    out.extents += Vector3(half, half, half);
    return true;
}

void LineRenderer::Emit(DrawList& list, const RenderView& view) const {
    if (positions_.size() < 2) return;
    Scratch& s = S();
    s.points.clear();
    for (std::size_t i = 0; i < positions_.size(); ++i) s.points.push_back(WorldPoint(view.localToWorld, i));
    // The repeated point makes the closing segment an ordinary one: three points give n = 4, so 8
    // vertices and 18 indices.
    if (loop) s.points.push_back(s.points.front());
    const std::size_t n = s.points.size();
    s.along.assign(n, 0.0f);
    for (std::size_t i = 1; i < n; ++i) s.along[i] = s.along[i - 1] + Vector3::Distance(s.points[i], s.points[i - 1]);
    // When all points coincide the length is 0; dividing by 1 instead keeps t at 0 rather than
    // NaN.
    const float total = s.along.back() > 0.0f ? s.along.back() : 1.0f;

    // The side of a segment lies across it in the plane that faces the camera.
    auto side = [&](std::size_t a, std::size_t b) {
        return Vector3::Cross(s.points[b] - s.points[a], view.cameraForward).Normalized();
    };
    s.indices.clear();
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        // Point i owns vertices 2i and 2i + 1. Segment 1 has k = 2 and triangles 2, 3, 5 and 2, 5,
        // 4.
        const std::uint32_t k = i * 2;
        s.indices.insert(s.indices.end(), {k, k + 1, k + 3, k, k + 3, k + 2});
    }
    RenderVertex* v = list.Append(DrawMaterial(0), nullptr, static_cast<std::uint32_t>(n * 2), s.indices.data(),
                                  static_cast<std::uint32_t>(s.indices.size()));
    for (std::size_t i = 0; i < n; ++i) {
        // At a joint the corner follows the mean of both sides, stretched to keep the width.
        Vector3 before = i > 0 ? side(i - 1, i) : Vector3();
        Vector3 after = i + 1 < n ? side(i, i + 1) : Vector3();
        if (loop && (i == 0 || i + 1 == n)) {
            // Both copies of the closing point use the last and the first segment, so the two ends
            // meet at the same angle.
            before = side(n - 2, n - 1);
            after = side(0, 1);
        }
        Vector3 dir = (before + after).Normalized();
        // Where the line doubles back the two sides cancel out, so one of them stands in for the
        // mean.
        if (dir.SqrMagnitude() == 0.0f) dir = after.SqrMagnitude() > 0.0f ? after : before;
        const Vector3 ref = after.SqrMagnitude() > 0.0f ? after : before;
        const float cosine = Vector3::Dot(dir, ref);
        // A right-angle turn has cosine 0.707 and stretch 1.41. The limit also keeps a cosine near
        // zero from dividing.
        const float stretch = cosine > 1.0f / kMaxMiter ? 1.0f / cosine : kMaxMiter;
        const float t = s.along[i] / total;
        const float half = (startWidth + (endWidth - startWidth) * t) * 0.5f * stretch;
        const Color32 c = Color32::From(Color::LerpUnclamped(startColor, endColor, t));
        v[i * 2] = {s.points[i] - dir * half, {t, 0.0f}, c};
        v[i * 2 + 1] = {s.points[i] + dir * half, {t, 1.0f}, c};
    }
}

} // namespace engine
