#pragma once
// Triangles with per-vertex positions, texture coordinates, colours and normals, split into sub-meshes
// (one per material of the renderer that draws it). Positions are in the object's own space.
//
// Mesh files: "meshes/<name>.mesh.json" (format in assets/README.md); "Quad" is built in: one unit
// square around the origin, texture 0..1 across it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Bounds.h"
#include "engine/base/Color.h"
#include "engine/base/Vector2.h"
#include "engine/base/Vector3.h"
#include "engine/render/NamedAssetCodec.h"

namespace engine {

class Mesh {
public:
    explicit Mesh(std::string name = "") : name_(std::move(name)) {}

    // A new instance each call, so a changed copy never shows through another object; null (logged)
    // when missing or refused.
    static std::shared_ptr<Mesh> Load(std::string_view name);
    static std::shared_ptr<Mesh> Parse(std::string_view text, const std::string& source, std::string name);
    static std::shared_ptr<Mesh> Quad();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Setting the vertices drops triangles that no longer fit; the other channels are used only when
    // they have one entry per vertex.
    const std::vector<Vector3>& vertices() const { return vertices_; }
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector2>& uv() const { return uv_; }
    void SetUVs(std::vector<Vector2> uv) { uv_ = std::move(uv); }
    const std::vector<Color>& colors() const { return colors_; }
    void SetColors(std::vector<Color> colors) { colors_ = std::move(colors); }
    const std::vector<Vector3>& normals() const { return normals_; }
    void SetNormals(std::vector<Vector3> normals) { normals_ = std::move(normals); }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Grows the sub-mesh list as needed. Refused (logged, false) when the count is not a multiple of
    // three or an index does not name a vertex.
    bool SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    // Empty for a sub-mesh that does not exist.
    const std::vector<std::uint32_t>& GetTriangles(int subMesh = 0) const;
    void Clear();

    // Of the vertices, in the object's space; kept current by SetVertices.
    Bounds bounds() const { return bounds_; }

private:
    std::string name_;
    std::vector<Vector3> vertices_;
    std::vector<Vector2> uv_;
    std::vector<Color> colors_;
    std::vector<Vector3> normals_;
    std::vector<std::vector<std::uint32_t>> subMeshes_;
    Bounds bounds_;
};

// A mesh in a scene file is its name ("Quad" or a mesh file), or null for none.
template <> struct FieldCodec<std::shared_ptr<Mesh>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<Mesh>& v, FieldReader& r) {
        return NamedAssetCodec<Mesh, &Mesh::Load>::Read(j, v, r, "mesh");
    }
};

} // namespace engine
