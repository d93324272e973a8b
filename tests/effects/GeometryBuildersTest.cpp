// Lines through moving objects, meshes and outlines from polygon colliders, and rings reshaped.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "EffectsWorld.h"
#include "effects/LineRendererSet.h"
#include "effects/MeshFromPolygonCollider2D.h"
#include "effects/RegisterMotionTypes.h"
#include "effects/RingModifier.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

struct Geometry : ::testing::Test {
    EffectsWorld fx;
    Geometry() { RegisterMotionTypes(); }
    GameObject* Make(const char* name, Vector3 at = {}) {
        GameObject* obj = GameObject::Create(name);
        obj->transform()->SetPosition(at);
        return obj;
    }
    // A ring of the layout the modifier expects: (inner, outer) pairs, the first repeated at the end.
    static std::shared_ptr<engine::Mesh> Ring(int segments, float inner, float outer, bool flatOnXZ) {
        // One pair per segment plus the closing one: 8 segments give 9 pairs, 18 vertices. At k =
        // segments the angle is a full turn, which lands on the first pair again, up to rounding.
        std::vector<Vector3> v;
        for (int k = 0; k <= segments; ++k) {
            const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(segments);
            for (float r : {inner, outer})
                v.push_back(flatOnXZ ? Vector3(r * std::cos(a), 0, r * std::sin(a))
                                     : Vector3(r * std::cos(a), r * std::sin(a), 0));
        }
        auto mesh = std::make_shared<engine::Mesh>("ring");
        mesh->SetVertices(v);
        return mesh;
    }
    RingModifier* RingObject(std::shared_ptr<engine::Mesh> mesh, float inner, float outer) {
        GameObject* obj = Make("ring");
        // Kept inactive until the mesh and both radii are set, so the modifier finds them when it
        // wakes. A negative radius leaves that edge of the ring alone.
        obj->SetActive(false);
        obj->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
        auto* ring = obj->AddComponent<RingModifier>();
        ring->innerRadius = inner;
        ring->outerRadius = outer;
        obj->SetActive(true);
        return ring;
    }
};

TEST_F(Geometry, ALoopedLineThroughThreePointsFollowsThem) {
    GameObject* owner = Make("line");
    owner->SetActive(false);
    auto* line = owner->AddComponent<engine::LineRenderer>();
    auto* set = owner->AddComponent<LineRendererSet>();
    GameObject* a = Make("a", {0, 0, 0});
    GameObject* b = Make("b", {1, 0, 0});
    GameObject* c = Make("c", {1, 1, 0});
    set->points = {a, b, c};
    set->looped = true;
    owner->SetActive(true);
    fx.Frames(1);
    // Three points and the first again: the loop is closed by a repeated position.
    ASSERT_EQ(line->positionCount(), 4);
    EXPECT_EQ(line->GetPosition(3), line->GetPosition(0));
    b->transform()->SetPosition({2, 0, 0});
    fx.Frames(1);
    EXPECT_EQ(line->GetPosition(1), Vector3(2, 0, 0));
    engine::Destroy(c);
    // Two frames, so that the line is updated at least once after c has really gone.
    fx.Frames(2);
    EXPECT_EQ(line->GetPosition(2), Vector3(1, 1, 0)) << "a destroyed point keeps its last place";
}

TEST_F(Geometry, APolygonColliderBecomesAFilledMeshAndItsOutline) {
    struct Case {
        MeshFromPolygonCollider2D::Outline outline;
        int positions;
    };
    for (const Case& c :
         {Case{MeshFromPolygonCollider2D::Outline::Open, 5}, Case{MeshFromPolygonCollider2D::Outline::Closed, 6}}) {
        GameObject* obj = Make("shape");
        obj->SetActive(false);
        auto* collider = obj->AddComponent<engine::PolygonCollider2D>();
        collider->points = {{-2, -1}, {2, -1}, {2, 1}, {0, 2}, {-2, 1}}; // 4 wide, centred
        auto* filter = obj->AddComponent<engine::MeshFilter>();
        obj->AddComponent<engine::MeshRenderer>();
        auto* line = obj->AddComponent<engine::LineRenderer>();
        auto* builder = obj->AddComponent<MeshFromPolygonCollider2D>();
        builder->outline = c.outline;
        obj->SetActive(true);
        fx.Frames(1);
        ASSERT_TRUE(filter->sharedMesh());
        const engine::Mesh& mesh = *filter->sharedMesh();
        EXPECT_EQ(mesh.vertexCount(), 5);
        // A simple polygon of n corners fills with n - 2 triangles: 5 corners, 3 triangles, 9
        // indices.
        EXPECT_EQ(mesh.GetTriangles().size(), 9u);
        // The coordinate is the position over the width: 2 / 4 = 0.5 at the right edge and -2 / 4
        // = -0.5 at the left, so it is centred on 0 rather than running from 0 to 1.
        EXPECT_NEAR(mesh.uv()[1].x, 0.5f, 1e-6f) << "the right edge of a 4-wide shape";
        EXPECT_NEAR(mesh.uv()[0].x, -0.5f, 1e-6f);
        EXPECT_EQ(mesh.normals().size(), 5u);
        EXPECT_EQ(line->positionCount(), c.positions);
        EXPECT_EQ(line->GetPosition(0).z, -0.01f);
        // The closed outline ends on a repeated first point, six positions for five corners, so
        // the renderer's own loop stays off in both cases.
        EXPECT_FALSE(line->loop);
    }
}

TEST_F(Geometry, PartsSwitchedOffOrMissingAreSkippedAndReported) {
    GameObject* obj = Make("outline only");
    obj->SetActive(false);
    // No points are given, so the outline comes from the collider's own default shape.
    obj->AddComponent<engine::PolygonCollider2D>();
    auto* filter = obj->AddComponent<engine::MeshFilter>();
    auto* renderer = obj->AddComponent<engine::MeshRenderer>();
    auto* line = obj->AddComponent<engine::LineRenderer>();
    auto* builder = obj->AddComponent<MeshFromPolygonCollider2D>();
    builder->interior = MeshFromPolygonCollider2D::Interior::None;
    builder->drawLineOverInterior = false;
    obj->SetActive(true);
    fx.Frames(1);
    // With no interior the builder switches the mesh renderer off and leaves the filter empty,
    // while the outline is still built.
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(filter->sharedMesh());
    EXPECT_EQ(line->positionCount(), 5);
    // With drawLineOverInterior off, the outline stays at z = 0 instead of moving to -0.01.
    EXPECT_EQ(line->GetPosition(0).z, 0.0f);

    GameObject* bare = Make("bare");
    bare->AddComponent<engine::PolygonCollider2D>();
    bare->AddComponent<MeshFromPolygonCollider2D>();
    fx.Frames(1);
    // Both errors are expected from one object: a missing filter must not end the check before the
    // missing line is reported.
    EXPECT_TRUE(fx.log.Contains(engine::LogLevel::Error, "bare (MeshFromPolygonCollider2D) has null meshFilter"));
    EXPECT_TRUE(fx.log.Contains(engine::LogLevel::Error, "bare (MeshFromPolygonCollider2D) has null lineRenderer"));
}

TEST_F(Geometry, ARingMovesOnlyTheVerticesItIsGivenARadiusFor) {
    RingModifier* ring = RingObject(Ring(8, 1, 1.5f, false), -1, 2);
    const std::vector<Vector3>& v = ring->ringMesh()->vertices();
    ASSERT_EQ(v.size(), 18u);
    // Even indices are inner, odd ones outer, and j / 2 is the pair, each an eighth of a turn
    // further on. For j = 2 the angle is pi / 4, so v[3] should be about (1.414, 1.414), moved out
    // from 1.5 to 2.
    for (std::size_t j = 0; j < v.size(); j += 2) {
        const float a = static_cast<float>(j / 2) * std::numbers::pi_v<float> / 4;
        EXPECT_NEAR(v[j].Magnitude(), 1.0f, 1e-5f) << "inner " << j;
        EXPECT_NEAR(v[j + 1].x, 2 * std::cos(a), 1e-5f) << "outer " << j;
        EXPECT_NEAR(v[j + 1].y, 2 * std::sin(a), 1e-5f);
    }
    // Lying in the x-z plane, it is reshaped there.
    RingModifier* flat = RingObject(Ring(8, 1, 1.5f, true), 0.5f, -1);
    // Vertex 2 is the inner one of the second pair: z = 0.5 * sin(pi / 4) = 0.354. The plane is
    // not passed in, so the modifier has to take it from the mesh.
    EXPECT_NEAR(flat->ringMesh()->vertices()[2].z, 0.5f * std::sin(std::numbers::pi_v<float> / 4), 1e-5f);
    EXPECT_EQ(flat->ringMesh()->vertices()[2].y, 0.0f);
}

TEST_F(Geometry, AMeshThatIsNoRingIsRefusedUntouched) {
    // 3 and 7 are odd; 2 is even but only a single pair, and is refused with the same message.
    for (int count : {2, 3, 7}) {
        auto mesh = std::make_shared<engine::Mesh>("odd");
        mesh->SetVertices(std::vector<Vector3>(static_cast<std::size_t>(count), Vector3(1, 1, 1)));
        // Cleared in each round, so that every count has to log its own error.
        fx.log.Clear();
        // Both radii are positive, so an accepted mesh would have its vertices moved and the check
        // below would notice.
        RingModifier* ring = RingObject(mesh, 2, 3);
        EXPECT_TRUE(fx.log.Contains(engine::LogLevel::Error, "a ring needs an even number")) << count;
        for (const Vector3& p : ring->ringMesh()->vertices()) EXPECT_EQ(p, Vector3(1, 1, 1));
    }
}

} // namespace
