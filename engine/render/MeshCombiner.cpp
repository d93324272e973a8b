/*
 * Makes two passes over the parts: the first counts vertices and finds which channels are needed,
 * the second appends every part's data to shared arrays. Positions and normals go through the
 * part's own matrix, and indices are shifted to where that part's vertices begin. The arrays are
 * then moved into a new mesh. Parts without a mesh are passed over in both passes, and the source
 * meshes are only read.
 */
#include "engine/render/MeshCombiner.h"

#include <cstdint>

namespace engine {

std::shared_ptr<Mesh> MeshCombiner::Combine(const std::vector<MeshPart>& parts, std::string name) {
    bool anyUv = false, anyColor = false, anyNormal = false;
    std::size_t total = 0;
    for (const MeshPart& p : parts) {
        if (!p.mesh) continue;
        const std::size_t n = p.mesh->vertices().size();
        total += n;
        // Without n > 0 an empty mesh would count as having each channel, since 0 entries match 0
        // vertices.
        anyUv = anyUv || (n > 0 && p.mesh->uv().size() == n);
        anyColor = anyColor || (n > 0 && p.mesh->colors().size() == n);
        anyNormal = anyNormal || (n > 0 && p.mesh->normals().size() == n);
    }
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::uint32_t> triangles;
    vertices.reserve(total);
    if (anyUv) uv.reserve(total);
    if (anyColor) colors.reserve(total);
    if (anyNormal) normals.reserve(total);

    for (const MeshPart& p : parts) {
        if (!p.mesh) continue;
        const Mesh& m = *p.mesh;
        const std::size_t n = m.vertices().size();
        // Taken before this part's vertices are added: after a first part of 4 vertices, index 2
        // of the second part becomes 6.
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const Vector3& v : m.vertices()) vertices.push_back(p.transform.MultiplyPoint3x4(v));
        if (anyUv) {
            // Exactly n entries are added either way, so the channel stays in step with the
            // vertices.
            if (m.uv().size() == n) uv.insert(uv.end(), m.uv().begin(), m.uv().end());
            else uv.insert(uv.end(), n, Vector2());
        }
        if (anyColor) {
            if (m.colors().size() == n) colors.insert(colors.end(), m.colors().begin(), m.colors().end());
            else colors.insert(colors.end(), n, Color::White());
        }
        if (anyNormal) {
            if (m.normals().size() == n)
                for (const Vector3& normal : m.normals())
                    normals.push_back(p.transform.MultiplyVector(normal).Normalized());
            else normals.insert(normals.end(), n, Vector3(0, 0, 1));
        }
        for (int s = 0; s < m.subMeshCount(); ++s)
            for (std::uint32_t index : m.GetTriangles(s)) triangles.push_back(base + index);
    }

    auto combined = std::make_shared<Mesh>(std::move(name));
    combined->SetVertices(std::move(vertices));
    if (anyUv) combined->SetUVs(std::move(uv));
    if (anyColor) combined->SetColors(std::move(colors));
    if (anyNormal) combined->SetNormals(std::move(normals));
    // Comes after SetVertices because SetTriangles refuses indices that name no vertex.
    combined->SetTriangles(std::move(triangles));
    return combined;
}

} // namespace engine
