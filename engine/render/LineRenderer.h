#pragma once
// A strip through a list of points, facing the camera: its width and colour run from the start values
// at the first point to the end values at the last, by distance along the line. With loop it closes
// back to the first point. Points are in world space, or in the object's space when useWorldSpace is off.
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    bool loop = false;
    bool useWorldSpace = true;
    float startWidth = 0.1f; // world units
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points are at the origin.
    void SetPositionCount(int count);
    // Out of range reads the origin and writes nothing.
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& positions() const { return positions_; }

    bool GetWorldBounds(const Matrix4x4& localToWorld, Bounds& out) const override;
    void Emit(DrawList& list, const RenderView& view) const override;

    static void RegisterType();

private:
    Vector3 WorldPoint(const Matrix4x4& localToWorld, std::size_t i) const;

    std::vector<Vector3> positions_;
};

} // namespace engine
