// Meshes (code-built and from files), lines and particles, as the null back end records them.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullGraphics.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/Shader.h"
#include "tests/support/RenderKit.h"

using namespace engine;

namespace {

// Puts meshes, lines and particle systems into a small scene, renders frames through NullGraphics
// and checks the draws, index counts and vertices it recorded, so no pixels are needed. The
// fixture adds a camera before each test; the test then builds its objects, calls RenderFrame and
// reads Draws() and Vertices(). These describe the latest frame, so they are read again after each
// render. The MeshData tests draw nothing and check the triangles and files that a Mesh accepts.
struct Drawing : ::testing::Test {
    kit::Scene scene;
    NullGraphics graphics;
    void SetUp() override { scene.AddCamera(5); }
};

// Seven vertices: the first four make a unit square of two triangles in sub-mesh 0, the last three
// a single triangle in sub-mesh 1. The sub-meshes thus have 6 and 3 indices, and a draw can be
// told by its count. The vertices go in first because SetTriangles refuses indices that have no
// vertex yet.
std::shared_ptr<Mesh> TwoSquares() {
    auto m = std::make_shared<Mesh>("two");
    m->SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}, {3, 0, 0}, {3, 1, 0}});
    m->SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    m->SetTriangles({4, 5, 6}, 1);
    return m;
}

TEST_F(Drawing, EachSubMeshDrawsWithItsMaterialSlot) {
    GameObject* obj = GameObject::Create("Mesh");
    obj->transform()->SetLocalPosition({-1, 0, 0});
    obj->AddComponent<MeshFilter>()->SetSharedMesh(TwoSquares());
    auto* r = obj->AddComponent<MeshRenderer>();
    auto red = std::make_shared<Material>(Shader::Find("Color"), "red");
    auto blue = std::make_shared<Material>(Shader::Find("Color"), "blue");
    // Materials pair with sub-meshes by position: red draws sub-mesh 0 and blue sub-mesh 1.
    r->SetSharedMaterials({red, blue});

    graphics.RenderFrame(scene.world);
    ASSERT_EQ(graphics.Draws().size(), 2u);
    EXPECT_EQ(graphics.Draws()[0].material, red.get());
    EXPECT_EQ(graphics.Draws()[0].indexCount, 6u);
    EXPECT_EQ(graphics.Draws()[1].material, blue.get());
    EXPECT_EQ(graphics.Draws()[1].indexCount, 3u);
    // In world space: the object stands at x -1.
    EXPECT_EQ(r->bounds().Min(), Vector3(-1, 0, 0));
    // The vertices run from x 0 to 3, and the object's shift of -1 makes that -1 to 2.
    EXPECT_EQ(r->bounds().Max(), Vector3(2, 1, 0));

    // A slot without a material draws nothing; without a filter there is nothing at all.
    r->SetSharedMaterials({red});
    graphics.RenderFrame(scene.world);
    EXPECT_EQ(graphics.Draws().size(), 1u);
    Destroy(obj->GetComponent<MeshFilter>());
    // Run before the next render so that the destroyed filter is gone by then; the renderer itself
    // stays on the object.
    scene.world.EndOfFrame();
    graphics.RenderFrame(scene.world);
    EXPECT_TRUE(graphics.Draws().empty());
}

TEST_F(Drawing, AFiltersOwnMeshIsACopy) {
    auto shared = TwoSquares();
    GameObject* a = GameObject::Create("a");
    auto* fa = a->AddComponent<MeshFilter>();
    fa->SetSharedMesh(shared);
    Mesh* own = fa->mesh();
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(fa->mesh(), own);
    own->SetVertices({{5, 5, 5}});
    // The copy was cut down to one vertex, while its source still has all seven.
    EXPECT_EQ(shared->vertexCount(), 7);
    // After mesh() the filter answers with the copy here too, so code that still needs the
    // original must keep its own pointer, as this test does.
    EXPECT_EQ(fa->sharedMesh().get(), own);
}

// The cases run in order on one mesh of three vertices, so what the first two store must outlive
// the refusals after them.
TEST(MeshData, RefusesTrianglesThatDoNotFit) {
    Mesh m("m");
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    struct Case {
        const char* name;
        std::vector<std::uint32_t> indices;
        int subMesh;
        bool ok;
    } cases[] = {
        {"whole triangles", {0, 1, 2}, 0, true},       {"a second sub-mesh", {2, 1, 0}, 1, true},
        {"not a multiple of three", {0, 1}, 0, false}, {"an index past the vertices", {0, 1, 3}, 0, false},
        {"a negative sub-mesh", {0, 1, 2}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(m.SetTriangles(c.indices, c.subMesh), c.ok);
        // A refusal logs exactly one error and an accepted call logs none.
        EXPECT_EQ(log.Count(LogLevel::Error), c.ok ? 0 : 1);
    }
    // Two of the refused calls aimed at sub-mesh 0, yet it keeps the first case's indices: the
    // check comes before anything is replaced.
    EXPECT_EQ(m.GetTriangles(0), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(m.subMeshCount(), 2);
    // Fewer vertices drop the triangles that named the lost ones.
    m.SetVertices({{0, 0, 0}, {1, 0, 0}});
    // Index 2 is no longer below the vertex count of 2, so the whole triangle goes, not just that
    // corner.
    EXPECT_TRUE(m.GetTriangles(0).empty());
    // Asking for a sub-mesh that was never set gives an empty list.
    EXPECT_TRUE(m.GetTriangles(7).empty());
}

TEST(MeshData, FilesGiveMeshesAndAreCheckedWhole) {
    kit::TempAssets assets;
    assets.Write("meshes/Tri.mesh.json", R"({
        "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]],
        "uv": [[0, 0], [1, 0], [0, 1]],
        "colors": [[1, 0, 0], [0, 1, 0], [0, 0, 1, 0.5]],
        "triangles": [0, 1, 2]
    })");
    std::shared_ptr<Mesh> m = Mesh::Load("Tri");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->vertexCount(), 3);
    EXPECT_EQ(m->colors()[2], Color(0, 0, 1, 0.5f));
    EXPECT_EQ(m->colors()[0].a, 1.0f);
    // No vertex lies at (1, 1, 0): the box takes its largest x from the second vertex and its
    // largest y from the third.
    EXPECT_EQ(m->bounds().Max(), Vector3(1, 1, 0));
    // Each load is a mesh of its own.
    EXPECT_NE(Mesh::Load("Tri"), m);
    EXPECT_EQ(Mesh::Load("Quad")->vertexCount(), 4);

    struct Case {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"an index past the vertices", "{\"vertices\": [[0,0,0]],\n\"triangles\": [0, 0, 1]}",
         ":2: vertex index 1 is not below 1"},
        {"uv of the wrong count", "{\"vertices\": [[0,0,0]],\n\"uv\": [[0,0],[1,1]]}",
         ":2: \"uv\" has 2 entries for 1 vertices"},
        {"a vertex of two numbers", "{\"vertices\": [\n[0,0]]}", ":2: \"vertices\" item 0 must be 3 numbers"},
        {"an unknown key", "{\"verts\": []}", ":1: a mesh has no setting \"verts\""},
    };
    // Parse takes the text itself, so these cases write no file. One fault makes the whole result
    // null; no partly filled mesh comes back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_EQ(Mesh::Parse(c.text, "bad.mesh.json", "bad"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << (log.entries.empty() ? "" : log.entries[0].text);
    }
}

TEST_F(Drawing, LineIsAStripOfItsWidthWithItsColourGradient) {
    GameObject* obj = GameObject::Create("Line");
    auto* line = obj->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}});
    line->startWidth = 0.2f;
    line->endWidth = 0.6f;
    line->startColor = Color(1, 0, 0);
    line->endColor = Color(0, 0, 1);

    graphics.RenderFrame(scene.world);
    ASSERT_EQ(graphics.Draws().size(), 1u);
    const auto& v = graphics.Vertices();
    ASSERT_EQ(v.size(), 6u);
    // Each point gives two vertices, one on either side of the line, so 3 points make 6. Each of
    // the 2 segments is two triangles, so 2 x 6 = 12 indices.
    EXPECT_EQ(graphics.Draws()[0].indexCount, 12u);
    // First point: 0.2 across the first segment; last point: 0.6 across the last one.
    EXPECT_NEAR(Vector3::Distance(v[0].position, v[1].position), 0.2f, 1e-5f);
    EXPECT_NEAR(v[0].position.x, 0.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(v[4].position, v[5].position), 0.6f, 1e-5f);
    EXPECT_NEAR(v[4].position.y, 2.0f, 1e-5f);
    EXPECT_EQ(v[0].color, Color32(255, 0, 0, 255));
    EXPECT_EQ(v[5].color, Color32(0, 0, 255, 255));
    // Both segments are 2 long, so the middle point is at 0.5 of the gradient: red and blue are
    // each 127.5, rounded to 128.
    EXPECT_EQ(v[2].color, Color32(128, 0, 128, 255)); // halfway along

    // Looped: a closing segment back to the first point; in local space: moved with the object.
    line->loop = true;
    line->useWorldSpace = false;
    obj->transform()->SetLocalPosition({-1, -1, 0});
    graphics.RenderFrame(scene.world);
    ASSERT_EQ(graphics.Vertices().size(), 8u);
    // The first point is repeated at the end, which makes 4 pairs of vertices and 3 segments: 8
    // vertices and 3 x 6 = 18 indices.
    EXPECT_EQ(graphics.Draws()[0].indexCount, 18u);
    const auto& looped = graphics.Vertices();
    // The middle of a pair is the line's own point whatever its width there. The first point (0,
    // 0), moved by the object's (-1, -1), must come out at (-1, -1).
    Vector3 first = (looped[0].position + looped[1].position) * 0.5f;
    Vector3 last = (looped[6].position + looped[7].position) * 0.5f;
    EXPECT_NEAR(first.x, -1.0f, 1e-5f);
    EXPECT_NEAR(first.y, -1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Distance(first, last), 0.0f, 1e-5f);

    // Fewer than two points draw nothing.
    line->SetPositionCount(1);
    graphics.RenderFrame(scene.world);
    // The loop is still on, so this also shows that a single point is not closed onto itself.
    EXPECT_TRUE(graphics.Draws().empty());
}

TEST_F(Drawing, ParticlesAreCameraFacingSquaresOfTheirSizeAndColour) {
    GameObject* obj = GameObject::Create("Sparks");
    obj->transform()->SetLocalPosition({1, 2, 0});
    auto* system = obj->AddComponent<ParticleSystem>();
    // With no speed here and no shape radius below, every particle stays at the object's position,
    // which lets the corners be checked exactly.
    system->startSpeed = 0;
    system->startSize = 0.5f;
    system->startColor = Color(1, 0.5f, 0, 1);
    // Steady emission is off, so the burst of three is the one source of particles and the count
    // is known.
    system->emissionRateOverTime = 0;
    system->bursts = {{0, 3}};
    system->shapeRadius = 0;
    auto* r = obj->AddComponent<ParticleSystemRenderer>();
    r->SetSharedMaterial(std::make_shared<Material>(Shader::Find("Additive"), "glow"));

    graphics.RenderFrame(scene.world);
    EXPECT_TRUE(graphics.Draws().empty()); // nothing emitted yet

    // Rendering alone does not advance the system, as the empty frame before shows; the burst
    // comes out when time is simulated.
    system->Simulate(0.1f);
    ASSERT_EQ(system->ParticleCount(), 3);
    graphics.RenderFrame(scene.world);
    ASSERT_EQ(graphics.Draws().size(), 1u); // one piece for the whole system
    EXPECT_EQ(graphics.Draws()[0].material->name(), "glow");
    const auto& v = graphics.Vertices();
    // Four corners for each of the 3 particles.
    ASSERT_EQ(v.size(), 12u);
    // Squares of 0.5 around the object's position (the camera looks along +z, so they lie in x-y).
    EXPECT_NEAR(v[0].position.x, 0.75f, 1e-4f);
    // Half the size is 0.25, so around (1, 2) the corner v[0] is at (0.75, 1.75) and the opposite
    // corner v[2] at (1.25, 2.25).
    EXPECT_NEAR(v[0].position.y, 1.75f, 1e-4f);
    EXPECT_NEAR(v[2].position.x, 1.25f, 1e-4f);
    EXPECT_NEAR(v[2].position.y, 2.25f, 1e-4f);
    EXPECT_EQ(v[0].color, Color32(255, 128, 0, 255));
}

} // namespace
