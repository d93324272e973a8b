/*
 * Reads meshes from JSON and keeps their triangle lists in step with their vertices. Load parses a
 * named file once, stores the result as a prototype and returns a copy of it; Parse reads all the
 * channels, checks them against each other and only then fills a mesh through its setters.
 * SetVertices and SetTriangles together keep one rule: every stored list is whole triangles whose
 * indices are below the vertex count. Vertices therefore have to be set before the triangles that
 * use them.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/base/Log.h"
#include "engine/render/AssetJson.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Parsed once per name; Load hands out copies.
std::map<std::string, std::shared_ptr<const Mesh>, std::less<>>& Prototypes() {
    static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> protos;
    return protos;
}

// Gives GetTriangles something to refer to when the sub-mesh doesn't exist.
const std::vector<std::uint32_t>& NoTriangles() {
    static const std::vector<std::uint32_t> none;
    return none;
}

// Appends one array per row of the list under key. A missing key is no error and leaves out empty.
// With colourRows a row may also be one number short.
template <std::size_t N>
bool ReadRows(const AssetJson& file, const char* key, std::vector<std::array<float, N>>& out, bool colourRows = false) {
    const nlohmann::json& root = file.Root();
    auto it = root.find(key);
    if (it == root.end()) return true;
    const JsonLines* rows = file.Lines().Member(key);
    if (!it->is_array()) return file.Fail(file.Lines().LineOf(key), "\"" + std::string(key) + "\" must be a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& row = (*it)[i];
        std::array<float, N> v{};
        // The row overwrites only the numbers it has, so [1, 0, 0] becomes (1, 0, 0, 1).
        if (colourRows) v[N - 1] = 1.0f; // [r, g, b] is opaque
        bool ok = row.is_array() && (row.size() == N || (colourRows && row.size() == N - 1));
        // Types are checked before any value is taken, because get<float> throws on something that
        // isn't a number.
        for (std::size_t k = 0; ok && k < row.size(); ++k) ok = row[k].is_number();
        if (!ok)
            return file.Fail(rows ? rows->LineOf(i) : 1, "\"" + std::string(key) + "\" item " + std::to_string(i) +
                                                             " must be " + std::to_string(N) + " numbers");
        for (std::size_t k = 0; k < row.size(); ++k) v[k] = row[k].get<float>();
        out.push_back(v);
    }
    return true;
}

// The caller passes one line for the whole list, so each error in it is reported there.
bool ReadIndices(const AssetJson& file, const nlohmann::json& list, int line, std::vector<std::uint32_t>& out) {
    if (!list.is_array()) return file.Fail(line, "triangles must be a list of vertex indices");
    for (const nlohmann::json& i : list) {
        // The JSON parser marks only whole numbers without a minus sign as unsigned, so -1 and 1.0
        // are both refused.
        if (!i.is_number_unsigned()) return file.Fail(line, "a vertex index must be a whole number of 0 or more");
        out.push_back(i.get<std::uint32_t>());
    }
    return true;
}

} // namespace

// A unit square around the origin in the z = 0 plane, built anew on each call, so the caller may
// change it.
std::shared_ptr<Mesh> Mesh::Quad() {
    auto m = std::make_shared<Mesh>("Quad");
    m->SetVertices({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}});
    m->SetUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    // Both triangles run counter-clockwise when seen from the -z side, which agrees with the
    // normals.
    m->SetTriangles({0, 2, 1, 0, 3, 2});
    return m;
}

std::shared_ptr<Mesh> Mesh::Parse(std::string_view text, const std::string& source, std::string name) {
    AssetJson file;
    if (!file.Parse(text, source)) return nullptr;
    if (!file.OnlyKeys(file.Root(), file.Lines(), {"vertices", "uv", "colors", "normals", "triangles", "subMeshes"},
                       "a mesh"))
        return nullptr;
    std::vector<std::array<float, 3>> positions, normals;
    std::vector<std::array<float, 2>> uv;
    std::vector<std::array<float, 4>> colours;
    if (!ReadRows(file, "vertices", positions) || !ReadRows(file, "uv", uv) || !ReadRows(file, "normals", normals) ||
        !ReadRows(file, "colors", colours, true))
        return nullptr;
    // A channel is either left out or has one entry per vertex: 3 uv entries for 4 vertices are
    // refused.
    auto channel = [&](const char* key, std::size_t count) {
        if (count == 0 || count == positions.size()) return true;
        return file.Fail(file.Lines().LineOf(key), "\"" + std::string(key) + "\" has " + std::to_string(count) +
                                                       " entries for " + std::to_string(positions.size()) +
                                                       " vertices");
    };
    if (!channel("uv", uv.size()) || !channel("normals", normals.size()) || !channel("colors", colours.size()))
        return nullptr;

    auto mesh = std::make_shared<Mesh>(std::move(name));
    std::vector<Vector3> v;
    for (auto& p : positions) v.emplace_back(p[0], p[1], p[2]);
    // Has to come before SetTriangles, which checks indices against the vertices already in the
    // mesh.
    mesh->SetVertices(std::move(v));
    std::vector<Vector2> t;
    for (auto& p : uv) t.emplace_back(p[0], p[1]);
    mesh->SetUVs(std::move(t));
    std::vector<Vector3> n;
    for (auto& p : normals) n.emplace_back(p[0], p[1], p[2]);
    mesh->SetNormals(std::move(n));
    std::vector<Color> c;
    for (auto& p : colours) c.emplace_back(p[0], p[1], p[2], p[3]);
    mesh->SetColors(std::move(c));

    const nlohmann::json& root = file.Root();
    // "triangles" becomes sub-mesh 0 and the "subMeshes" lists follow it. When a file has both,
    // its first "subMeshes" entry is therefore sub-mesh 1; without "triangles" it is sub-mesh 0.
    std::vector<std::vector<std::uint32_t>> subMeshes;
    if (auto it = root.find("triangles"); it != root.end()) {
        subMeshes.emplace_back();
        if (!ReadIndices(file, *it, file.Lines().LineOf("triangles"), subMeshes.back())) return nullptr;
    }
    if (auto it = root.find("subMeshes"); it != root.end()) {
        // The comma drops the false from Fail and returns a null mesh in its place.
        if (!it->is_array())
            return file.Fail(file.Lines().LineOf("subMeshes"), "\"subMeshes\" must be a list"), nullptr;
        const JsonLines* items = file.Lines().Member("subMeshes");
        for (std::size_t i = 0; i < it->size(); ++i) {
            subMeshes.emplace_back();
            if (!ReadIndices(file, (*it)[i], items ? items->LineOf(i) : 1, subMeshes.back())) return nullptr;
        }
    }
    for (std::size_t i = 0; i < subMeshes.size(); ++i) {
        const auto& tri = subMeshes[i];
        // Only picks the line for the errors below: list 0 came from "triangles" if the file has
        // that key.
        const char* key = root.contains("triangles") && i == 0 ? "triangles" : "subMeshes";
        // SetTriangles makes the same checks, but here a failure names the place in the file and
        // refuses the whole mesh. That is also why the result of SetTriangles isn't looked at
        // below.
        if (tri.size() % 3 != 0)
            return file.Fail(file.Lines().LineOf(key), "a triangle list needs three indices per triangle"), nullptr;
        for (std::uint32_t index : tri)
            if (index >= positions.size())
                return file.Fail(file.Lines().LineOf(key), "vertex index " + std::to_string(index) + " is not below " +
                                                               std::to_string(positions.size())),
                       nullptr;
        // Empty lists are stored too, so the later sub-meshes keep their numbers.
        mesh->SetTriangles(tri, static_cast<int>(i));
    }
    return mesh;
}

// "Quad" is built in and is never looked for among the files. Other names give a copy of the
// prototype, so a caller's changes to its mesh don't show in the next load.
std::shared_ptr<Mesh> Mesh::Load(std::string_view name) {
    if (name == "Quad") return Quad();
    auto it = Prototypes().find(name);
    if (it == Prototypes().end()) {
        const std::string asset = "meshes/" + std::string(name) + ".mesh.json";
        std::string text;
        std::shared_ptr<Mesh> parsed;
        if (Resources::LoadText(asset, text)) parsed = Parse(text, asset, std::string(name));
        // A failed load is stored as null, so the file is neither read nor reported again; later
        // calls just return null.
        it = Prototypes().emplace(std::string(name), parsed).first;
    }
    return it->second ? std::make_shared<Mesh>(*it->second) : nullptr;
}

// Triangles that reach past the new end are dropped whole: a quad cut to 3 vertices keeps 0, 2, 1
// and loses 0, 3, 2. They don't return if the list grows again. The uv, colour and normal lists
// are left as they are.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    const auto count = static_cast<std::uint32_t>(vertices_.size());
    for (auto& tri : subMeshes_) {
        std::vector<std::uint32_t> kept;
        // Written as i + 2 < size because size - 2 would wrap round to a huge number on an empty
        // list.
        for (std::size_t i = 0; i + 2 < tri.size(); i += 3)
            if (tri[i] < count && tri[i + 1] < count && tri[i + 2] < count)
                kept.insert(kept.end(), &tri[i], &tri[i] + 3);
        tri = std::move(kept);
    }
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    // This needs at least one vertex, hence the return above.
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (const Vector3& v : vertices_) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    bounds_.SetMinMax(lo, hi);
}

// All checks come before the store, so a refused call leaves the old triangles in place. An empty
// list is accepted and empties the sub-mesh.
bool Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    if (subMesh < 0) {
        Log::Error("mesh " + name_ + ": sub-mesh " + std::to_string(subMesh) + " refused");
        return false;
    }
    if (indices.size() % 3 != 0) {
        Log::Error("mesh " + name_ + ": " + std::to_string(indices.size()) + " indices are not whole triangles");
        return false;
    }
    for (std::uint32_t i : indices)
        if (i >= vertices_.size()) {
            Log::Error("mesh " + name_ + ": vertex index " + std::to_string(i) + " is not below " +
                       std::to_string(vertices_.size()));
            return false;
        }
    // Sub-meshes skipped over are created empty: setting number 2 on a mesh that has only number 0
    // adds an empty number 1.
    if (subMeshes_.size() <= static_cast<std::size_t>(subMesh))
        subMeshes_.resize(static_cast<std::size_t>(subMesh) + 1);
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(indices);
    return true;
}

// An index out of range gives an empty list rather than an error. The reference is to the mesh's
// own list, so it must not be kept across a call that adds or clears sub-meshes.
const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || static_cast<std::size_t>(subMesh) >= subMeshes_.size()) return NoTriangles();
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

// The triangles have to go with the vertices, or their indices would point at nothing. The name
// stays.
void Mesh::Clear() {
    vertices_.clear();
    uv_.clear();
    colors_.clear();
    normals_.clear();
    subMeshes_.clear();
    bounds_ = Bounds();
}

} // namespace engine
