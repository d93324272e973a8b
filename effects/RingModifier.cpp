/*
 * Recomputes a ring's vertices from two radii. Awake notes whether there is a mesh filter and
 * applies the registered radii; later callers go through SetRingRadius, which fetches the mesh by
 * ringMesh, edits a copy of its vertices and hands that back.
 */
#include "effects/RingModifier.h"

#include <cmath>
#include <numbers>

#include "core/Global.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void RingModifier::RegisterType() {
    engine::TypeRegistry::Register<RingModifier>("RingModifier")
        .Field("innerRadius", &RingModifier::innerRadius)
        .Field("outerRadius", &RingModifier::outerRadius);
}

// hasMesh_ must be set first: ringMesh answers null without it, and the radii would be stored but
// not applied.
void RingModifier::Awake() {
    hasMesh_ = GetComponent<engine::MeshFilter>() != nullptr;
    SetRingRadius(innerRadius, outerRadius);
}

engine::Mesh* RingModifier::ringMesh() const {
    engine::MeshFilter* filter = hasMesh_ ? GetComponent<engine::MeshFilter>() : nullptr;
    return filter ? filter->mesh() : nullptr;
}

void RingModifier::SetRingRadius(float newInnerRadius, float newOuterRadius) {
    innerRadius = newInnerRadius;
    outerRadius = newOuterRadius;
    engine::Mesh* mesh = ringMesh();
    if (!mesh || (innerRadius == -1.0f && outerRadius == -1.0f)) return;
    std::vector<engine::Vector3> vertices = mesh->vertices();
    const std::size_t m = vertices.size();
    // Anything but whole pairs around at least one segment is not a ring: reshaping it would divide
    // by zero or write past the vertices.
    if (m < 4 || m % 2 != 0) {
        Global::DebugLogError("RingModifier on " + gameObject()->name() + ": the mesh has " + std::to_string(m) +
                              " vertices; a ring needs an even number, at least 4");
        return;
    }
    // Vertex 2 is tested because the first pair sits at angle 0, where y is 0 in either plane.
    const bool flatOnXZ = vertices[2].y == 0.0f;
    const auto pointAt = [flatOnXZ](float r, float a) {
        return flatOnXZ ? engine::Vector3(r * std::cos(a), 0.0f, r * std::sin(a))
                        : engine::Vector3(r * std::cos(a), r * std::sin(a), 0.0f);
    };
    const std::size_t segments = (m - 2) / 2;
    for (std::size_t j = 0; j < m; j += 2) {
        // With 10 vertices there are 4 segments: j = 2 gives a quarter turn, and j = 8 a full
        // turn, closing the ring on its first pair.
        const float a = static_cast<float>(j) * std::numbers::pi_v<float> / static_cast<float>(segments);
        if (innerRadius >= 0.0f) vertices[j] = pointAt(innerRadius, a);
        if (outerRadius >= 0.0f) vertices[j + 1] = pointAt(outerRadius, a);
    }
    mesh->SetVertices(std::move(vertices));
}
