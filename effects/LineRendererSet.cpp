/*
 * Sizes a position buffer once at start, then refills it from the points' world positions and
 * hands the whole buffer to the line renderer on each update.
 */
#include "effects/LineRendererSet.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void LineRendererSet::RegisterType() {
    engine::TypeRegistry::Register<LineRendererSet>("LineRendererSet")
        .Field("points", &LineRendererSet::points)
        .Field("looped", &LineRendererSet::looped)
        .Method("UpdatePoints", &LineRendererSet::UpdatePoints);
}

void LineRendererSet::Start() {
    line = GetComponent<engine::LineRenderer>();
    pointCount_ = points.size();
    // A looped line gets one more slot for the closing copy of its first point: 4 points give 5
    // positions.
    positions.assign(pointCount_ + (looped ? 1 : 0), engine::Vector3());
    if (engine::LineRenderer* l = line.Get()) {
        l->SetPositionCount(static_cast<int>(positions.size()));
        l->SetPositions(positions);
    }
    UpdatePoints();
}

void LineRendererSet::UpdatePoints() {
    if (positions.size() < pointCount_) return; // not started yet
    for (std::size_t i = 0; i < pointCount_; ++i)
        if (const engine::GameObject* p = points[i].Get()) positions[i] = p->transform()->position();
    // Copied after the loop, so the closing end moves with the first point in the same frame.
    if (looped && pointCount_ > 0) positions[pointCount_] = positions[0];
    if (engine::LineRenderer* l = line.Get()) l->SetPositions(positions);
}
