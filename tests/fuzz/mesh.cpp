// A mesh: refused with a reason, or accepted with every index naming a vertex.
#include "engine/render/Mesh.h"
#include "tests/fuzz/FuzzSupport.h"

// Runs the input through the mesh parser and walks what comes back. A refusal ends the run once it
// has been matched with the log, as there is then nothing to walk.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture log;
    auto mesh = engine::Mesh::Parse(fuzz::Text(data, size), "meshes/Fuzz.mesh.json", "Fuzz");
    fuzz::RequireRefusalLogged(mesh != nullptr, log, "the mesh reader");
    if (!mesh) return 0;
    // Both checks run for each submesh's own list: four indices fail because 4 % 3 is 1, and with
    // 3 vertices index 2 passes while 3 fails.
    for (int sub = 0; sub < mesh->subMeshCount(); ++sub) {
        const auto& indices = mesh->GetTriangles(sub);
        fuzz::Require(indices.size() % 3 == 0, "a mesh holds whole triangles");
        for (std::uint32_t i : indices)
            fuzz::Require(i < static_cast<std::uint32_t>(mesh->vertexCount()), "every index names a vertex");
    }
    return 0;
}
