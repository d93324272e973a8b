/*
 * Turns the first path of a polygon collider into a triangulated mesh for the fill and a row of
 * line points for the outline. CreateMesh and CreateLine each look up the references left unset,
 * check them against the chosen mode and switch their renderer on or off before building. Nothing
 * here watches the collider, so a changed shape shows only after another call.
 */
#include "effects/MeshFromPolygonCollider2D.h"

#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Triangulator.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"

void MeshFromPolygonCollider2D::RegisterType() {
    engine::TypeRegistry::Register<MeshFromPolygonCollider2D>("MeshFromPolygonCollider2D")
        .Field("interior", &MeshFromPolygonCollider2D::interior)
        .Field("outline", &MeshFromPolygonCollider2D::outline)
        .Field("drawLineOverInterior", &MeshFromPolygonCollider2D::drawLineOverInterior)
        .Field("isWorldSpaceUV", &MeshFromPolygonCollider2D::isWorldSpaceUV)
        .Field("sortLayer", &MeshFromPolygonCollider2D::sortLayer)
        .Method("Init", &MeshFromPolygonCollider2D::Init);
}

void MeshFromPolygonCollider2D::Init() {
    CreateMesh();
    CreateLine(lineRendererBase);
}

void MeshFromPolygonCollider2D::CreateMesh() {
    // References already set are kept, so these components may sit on another object.
    if (!polygonCollider2D) polygonCollider2D = GetComponent<engine::PolygonCollider2D>();
    if (!meshFilter) meshFilter = GetComponent<engine::MeshFilter>();
    if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
    engine::MeshFilter* filter = meshFilter.Get();
    engine::MeshRenderer* renderer = meshRenderer.Get();
    // Comes before the error reports: when no fill is wanted, a missing filter or renderer is no
    // mistake.
    if ((!filter || !renderer) && interior == Interior::None) return;
    if (!filter) {
        engine::Log::Error(ToString() + " has null meshFilter");
        return;
    }
    if (!renderer) {
        engine::Log::Error(ToString() + " has null meshRenderer");
        return;
    }
    // Only the renderer is switched off; a mesh built earlier stays in the filter.
    if (interior == Interior::None) {
        renderer->SetEnabled(false);
        return;
    }
    renderer->SetEnabled(true);
    const engine::PolygonCollider2D* collider = polygonCollider2D.Get();
    if (!collider) return;

    const std::vector<engine::Vector2> points = collider->GetPath(0);
    const engine::Vector3 size = collider->bounds().Size();
    // A flat shape has no extent to scale by along that axis.
    const float width = size.x != 0.0f ? size.x : 1.0f;
    const float height = size.y != 0.0f ? size.y : 1.0f;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    vertices.reserve(points.size());
    uv.reserve(points.size());
    for (engine::Vector2 p : points) {
        vertices.emplace_back(p.x, p.y, 0.0f);
        // Dividing by the size does not shift the origin: with bounds 4 wide, x from -2 to 2 gives
        // u from -0.5 to 0.5. The other choice takes the path's coordinates unscaled.
        uv.push_back(isWorldSpaceUV ? p : engine::Vector2(p.x / width, p.y / height));
    }
    // The triangles index into the path's points, so the vertices must stay in path order, one for
    // each point.
    const std::vector<int> triangles = engine::Triangulator::Triangulate(points);
    auto mesh = std::make_shared<engine::Mesh>(gameObject()->name());
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::vector<std::uint32_t>(triangles.begin(), triangles.end()));
    // The shape is flat, so one normal along +z serves every vertex; there must be as many normals
    // as vertices.
    mesh->SetNormals(std::vector<engine::Vector3>(points.size(), engine::Vector3(0, 0, 1)));
    filter->SetSharedMesh(std::move(mesh));
    renderer->sortingLayerName = sortLayer;
}

void MeshFromPolygonCollider2D::CreateLine(engine::Ref<engine::LineRenderer>& line) {
    if (!polygonCollider2D) polygonCollider2D = GetComponent<engine::PolygonCollider2D>();
    if (!line) line = GetComponent<engine::LineRenderer>();
    engine::LineRenderer* renderer = line.Get();
    if (!renderer) {
        if (outline != Outline::None) engine::Log::Error(ToString() + " has null lineRenderer");
        return;
    }
    if (outline == Outline::None) {
        renderer->SetEnabled(false);
        return;
    }
    renderer->SetEnabled(true);
    const engine::PolygonCollider2D* collider = polygonCollider2D.Get();
    // The count stops an empty or missing collider here and sets the room to reserve, with one
    // more for the closing point.
    const int n = collider ? collider->GetTotalPointCount() : 0;
    if (n <= 0) return;
    const std::vector<engine::Vector2> points = collider->GetPath(0);
    const float z = drawLineOverInterior ? -0.01f : 0.0f;
    std::vector<engine::Vector3> positions;
    positions.reserve(static_cast<std::size_t>(n) + 1);
    for (engine::Vector2 p : points) positions.emplace_back(p.x, p.y, z);
    // Repeating the first point closes the line, 4 corners giving 5 positions, which is why the
    // renderer's own loop stays off.
    if (outline == Outline::Closed) positions.push_back(positions.front());
    renderer->loop = false;
    // The points are in local coordinates, so the line moves and turns with its object.
    renderer->useWorldSpace = false;
    renderer->SetPositions(std::move(positions));
}
