// Texture-sheet and scrolling helpers, particles on real time, the tape distortion's clock, merged meshes
// and the spline path, each on real components and the frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>

#include "EffectsWorld.h"
#include "effects/CombineChildren.h"
#include "effects/ParticlesUnscaledTime.h"
#include "effects/RegisterRenderingHelperTypes.h"
#include "effects/Spline.h"
#include "effects/TextureAnimator.h"
#include "effects/UVSharedScroller.h"
#include "effects/VHSRecorder.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/FieldReader.h"
#include "engine/time/Time.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Builds real objects in a small world, lets frames run through fx, and compares the offsets,
// particle counts, meshes and points that come out with values worked out by hand. The
// calculations that need no scene, such as the scroll wrap, the tape values and the spline, are
// called directly instead. Components are created and given their fields first, and only then does
// the clock move, because the results depend on the time that has passed since. The last test
// stands outside the fixture: it reads a stored path through its codec and needs no world.
struct Rendering : ::testing::Test {
    EffectsWorld fx;
    // As a member, fx is constructed before this body runs, so the types are registered with the
    // world already in place.
    Rendering() { RegisterRenderingHelperTypes(); }
    static std::shared_ptr<engine::Material> MaterialNamed(const char* name, const char* shader = "BaseMap") {
        // Each call makes a new material, even for a name used before. The merge test relies on
        // this when it compares materials by pointer.
        return std::make_shared<engine::Material>(engine::Shader::Find(shader), name);
    }
    // A quad drawn with its own material, and a sheet animator on it (fields set before it starts).
    TextureAnimator* Sheet(int columns, int rows) {
        GameObject* obj = GameObject::Create("sheet");
        obj->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Quad());
        obj->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(MaterialNamed("sheet"));
        auto* sheet = obj->AddComponent<TextureAnimator>();
        sheet->_uvTieX = columns;
        sheet->_uvTieY = rows;
        return sheet;
    }
    // The offsets the sheet shows over the given time, one entry each time it changes.
    std::vector<Vector2> OffsetsOver(TextureAnimator* sheet, float seconds) {
        std::vector<Vector2> shown;
        // The end is fixed in engine time, not in a number of frames, so the loop takes as many
        // frames as the clock needs to pass it.
        const float until = engine::Time::CurrentTime() + seconds;
        while (engine::Time::CurrentTime() < until) {
            fx.Frames(1);
            const Vector2 o = sheet->GetComponent<engine::MeshRenderer>()->material()->GetTextureOffset("_BaseMap");
            // Only the last entry is compared, so an offset that comes back later is listed again.
            // That is how a full turn ends with its first cell repeated.
            if (shown.empty() || !(shown.back() == o)) shown.push_back(o);
        }
        return shown;
    }
};

TEST_F(Rendering, ATextureSheetShowsItsCellsInTurn) {
    struct Case {
        int columns, rows;
        std::vector<Vector2> expected;
    };
    // Offsets count from the bottom left, while the cells run left to right from the top row. In a
    // 2 by 2 sheet the first cell is therefore at v = 0.5 and the third at v = 0. With a single
    // row v stays 0 and u moves on by 1/4 in the 4 by 1 sheet.
    const std::vector<Case> cases = {
        {2, 2, {{0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0.5f, 0}, {0, 0.5f}}},
        {4, 1, {{0, 0}, {0.25f, 0}, {0.5f, 0}, {0.75f, 0}, {0, 0}}},
        {0, -3, {{0, 0}}}, // a sheet of no cells counts as one cell, shown once
    };
    for (const Case& c : cases) {
        TextureAnimator* sheet = Sheet(c.columns, c.rows);
        // A cell lasts a tenth of a second, so 0.49 s covers four cells and the return to the
        // first: five entries.
        const std::vector<Vector2> shown = OffsetsOver(sheet, 0.49f);
        // Later entries are allowed and not compared. The assertion also keeps the loop below from
        // indexing past the end of a list that is too short.
        ASSERT_GE(shown.size(), c.expected.size()) << c.columns << "x" << c.rows;
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(shown[i].x, c.expected[i].x, 1e-5f) << c.columns << "x" << c.rows << " cell " << i;
            EXPECT_NEAR(shown[i].y, c.expected[i].y, 1e-5f) << c.columns << "x" << c.rows << " cell " << i;
        }
        engine::Destroy(sheet->gameObject());
        fx.Frames(1);
    }
}

TEST_F(Rendering, SharedScrollingWrapsIntoTheUnitSquare) {
    // 0.9 + 0.5 = 1.4 wraps to 0.4. In the next check 0.1 - 0.3 = -0.2 must come out as 0.8, where
    // a plain remainder would keep the negative sign.
    EXPECT_NEAR(UVSharedScroller::Scrolled({0.9f, 0}, {0.5f, 0}, 1, 1).x, 0.4f, 1e-5f);
    EXPECT_NEAR(UVSharedScroller::Scrolled({0.1f, 0}, {-0.3f, 0}, 1, 1).x, 0.8f, 1e-5f);
    auto shared = MaterialNamed("water", "Sprite");
    GameObject* obj = GameObject::Create("scroller");
    auto* scroller = obj->AddComponent<UVSharedScroller>();
    scroller->sharedMaterial = {shared};
    scroller->offset = {0.25f, 0};
    scroller->speed = 2;
    fx.Seconds(0.5f);
    // 0.25 x 2 x 0.5 s = 0.25. At 60 frames a second one frame moves the offset by about 0.008, so
    // the tolerance forgives a frame or two more or less.
    EXPECT_NEAR(shared->GetTextureOffset("_MainTex").x, 0.25f, 0.02f) << "0.5 a second for half a second";
}

TEST_F(Rendering, ParticlesKeepMovingOnRealTimeOnlyWhileTheGameIsPaused) {
    // Scale 0 is the pause, where the helper has to act. Scale 0.5 is slow motion, where the game
    // clock still runs and it must not.
    for (float scale : {0.0f, 0.5f}) {
        // Twins, one of them on real time while paused.
        GameObject* helped = GameObject::Create("helped");
        auto* withHelper = helped->AddComponent<engine::ParticleSystem>();
        helped->AddComponent<ParticlesUnscaledTime>();
        GameObject* plain = GameObject::Create("plain");
        auto* withoutHelper = plain->AddComponent<engine::ParticleSystem>();
        withHelper->Play();
        withoutHelper->Play();
        engine::Time::SetTimeScale(scale);
        fx.Frames(30);
        if (scale == 0.0f) {
            EXPECT_EQ(withoutHelper->ParticleCount(), 0);
            EXPECT_GT(withHelper->ParticleCount(), 0) << "paused: moved on by the real frame time";
        } else {
            // Both systems get the same scaled time here. If the helper added real time as well,
            // its twin would have seen less time and the counts could part.
            EXPECT_EQ(withHelper->ParticleCount(), withoutHelper->ParticleCount()) << "running: the helper stays out";
        }
        engine::Destroy(helped);
        engine::Destroy(plain);
        fx.Frames(1);
    }
    // The loop leaves the scale at 0.5, so full speed is put back.
    engine::Time::SetTimeScale(1);
}

TEST_F(Rendering, TheTapeDistortionBuildsUpOverItsRate) {
    VHSRecorder tape;
    tape.strength = 2;
    tape.buildupRate = 0.5f;
    // A spread that is 1 everywhere takes the curve out of the result, so the strength shows
    // nothing but the build-up.
    tape.spread = engine::AnimationCurve({{0, 1}, {1, 1}});
    tape.time = 10;
    // The build-up counts from time = 10: one second at 0.5 gives half of strength 2, so 1. After
    // two seconds it is full, and at 20 it must still be 2, since the share stops at 1.
    EXPECT_NEAR(tape.ValuesAt(11).strength, 1.0f, 1e-5f);
    EXPECT_NEAR(tape.ValuesAt(12).strength, 2.0f, 1e-5f) << "full strength 2 s after the direction changed";
    EXPECT_NEAR(tape.ValuesAt(20).strength, 2.0f, 1e-5f);
    tape.cycleTime = 0; // a cycle of no length stays at phase 0 instead of dividing by zero
    // The ends of the curve differ, so reading 0.3 proves that the phase is 0 and not somewhere
    // later in the cycle.
    tape.offsetVariation = engine::AnimationCurve({{0, 0.3f}, {1, 0.9f}});
    EXPECT_NEAR(tape.ValuesAt(12).startOffset, 0.3f, 1e-5f);
    // The direction only turns the sign: at 12 the build-up is complete, which gives -1 x 2 = -2.
    tape.direction = -1;
    EXPECT_NEAR(tape.ValuesAt(12).strength, -2.0f, 1e-5f);
}

TEST_F(Rendering, CombinedChildrenMakeOneMeshPerMaterialName) {
    GameObject* root = GameObject::Create("root");
    auto stone = MaterialNamed("Stone"), moss = MaterialNamed("Moss");
    auto addCube = [&](const char* name, Vector3 at, const std::shared_ptr<engine::Material>& m) {
        GameObject* cube = GameObject::Create(name, root->transform());
        cube->transform()->SetLocalPosition(at);
        cube->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Quad());
        cube->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(m);
        return cube;
    };
    GameObject* a = addCube("a", {0, 0, 0}, stone);
    addCube("b", {2, 0, 0}, stone);
    addCube("c", {4, 0, 0}, moss);
    // Added after the cubes, so that all three are already children when the merge runs.
    root->AddComponent<CombineChildren>();
    fx.Frames(2);

    std::vector<const GameObject*> combined;
    // The merged objects hang under the same root as the cubes, so they are told apart by name.
    // Stone is expected first, as the first cube uses it.
    for (engine::Transform* child : root->transform()->children())
        if (child->gameObject()->name() == "Combined mesh") combined.push_back(child->gameObject());
    ASSERT_EQ(combined.size(), 2u);
    const engine::Mesh& stones = *combined[0]->GetComponent<engine::MeshFilter>()->sharedMesh();
    // Two stone quads give 2 x 4 vertices and 2 x 6 triangle indices. The moss quad must not be
    // among them.
    EXPECT_EQ(stones.vertexCount(), 8);
    EXPECT_EQ(stones.GetTriangles().size(), 12u);
    // A quad reaches 0.5 from its centre, and the second stone one stands at x = 2, hence 2.5.
    // Merged without its transform it would end at 0.5.
    EXPECT_NEAR(stones.bounds().Max().x, 2.5f, 1e-5f) << "the second cube's quad stands where it stood";
    EXPECT_EQ(combined[0]->GetComponent<engine::MeshRenderer>()->sharedMaterial(), stone);
    EXPECT_EQ(combined[1]->GetComponent<engine::MeshRenderer>()->sharedMaterial(), moss);
    EXPECT_EQ(a->GetComponent<engine::MeshRenderer>(), nullptr) << "merged renderers are removed";
    EXPECT_NE(a->GetComponent<engine::MeshFilter>(), nullptr) << "their filters stay";
}

TEST_F(Rendering, AMergedPartWithoutAChannelGetsItsNeutralValue) {
    // Only positions and triangles are set, so this mesh brings no texture coordinates to the
    // merge.
    auto plain = std::make_shared<engine::Mesh>("plain");
    plain->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    plain->SetTriangles({0, 1, 2});
    const auto merged = engine::MeshCombiner::Combine(
        {{engine::Mesh::Quad(), engine::Matrix4x4::Identity()}, {plain, engine::Matrix4x4::Translate({5, 0, 0})}}, "m");
    // Four quad vertices come first and the three plain ones follow as 4 to 6. Vertex 5 is thus
    // the plain (1, 0, 0) moved by 5, and entry 6 of the coordinates belongs to the part that had
    // none.
    ASSERT_EQ(merged->vertexCount(), 7);
    ASSERT_EQ(merged->uv().size(), 7u) << "the quad's texture coordinates are kept for all";
    EXPECT_EQ(merged->uv()[6], Vector2(0, 0));
    EXPECT_EQ(merged->vertices()[5], Vector3(6, 0, 0));
    EXPECT_EQ(merged->GetTriangles().size(), 9u);
}

TEST_F(Rendering, ASplineAnswersPointsByDistance) {
    std::vector<GameObject*> objects;
    std::vector<engine::Transform*> line;
    for (int i = 0; i < 4; ++i) {
        objects.push_back(GameObject::Create("p"));
        objects.back()->transform()->SetPosition({static_cast<float>(i), 0, 0});
        line.push_back(objects.back()->transform());
    }
    Spline open(line, 0.5f, false);
    // Each entry is the length of the path up to that point. The points stand 1 apart, so distance
    // and x agree on this path, which lets the cases below use one number for both.
    EXPECT_EQ(open.pointsDistance, (std::vector<float>{0, 1, 2, 3}));
    EXPECT_EQ(open.totalLength, 3.0f);
    struct Case {
        float t;
        float x;
    };
    // The cases cover the inside of a segment, a distance exactly on a point, and both ends: 7 is
    // held at the last point and -1 at the first.
    for (const Case& c :
         {Case{1.5f, 1.5f}, Case{2, 2}, Case{2.75f, 2.75f}, Case{3, 3}, Case{7, 3}, Case{-1, 0}, Case{0.25f, 0.25f}})
        EXPECT_NEAR(open.GetLinearPointOnPath(c.t).x, c.x, 1e-5f) << c.t;
    engine::Quaternion facing;
    EXPECT_NEAR(open.GetTravelPoint(0, facing).x, 0.0f, 1e-5f);
    // The rotation comes back through the second argument. It turns the forward axis, +z, onto the
    // direction of travel.
    EXPECT_NEAR((facing * Vector3::Forward()).x, 1.0f, 1e-5f) << "facing along +x";
    EXPECT_NEAR(open.GetTravelPoint(1.5f, facing).x, 1.5f, 1e-5f);
    // On the straight path the smoothed point stays on its distance: over the first smoothingDist the
    // samples are held at 0 and 1 and the blend grows from 0, over the last they are held at 2 and 3 and
    // it grows to 1.
    for (const Case& c : {Case{0.25f, 0.25f}, Case{0.4f, 0.4f}, Case{2.6f, 2.6f}, Case{2.75f, 2.75f}, Case{3, 3}})
        EXPECT_NEAR(open.GetTravelPoint(c.t, facing).x, c.x, 1e-5f) << c.t;

    Spline looped(line, 0.5f, true);
    // Closing the loop adds the way back from x = 3 to x = 0, so the length is 3 + 3 = 6. A
    // distance of 7.5 then wraps to 1.5 instead of stopping at the end.
    EXPECT_EQ(looped.pointsDistance.back(), 6.0f);
    EXPECT_NEAR(looped.GetLinearPointOnPath(7.5f).x, 1.5f, 1e-5f);
    looped.InitSpline({line[0]}, 0.5f, false); // a rebuild discards the old points
    EXPECT_EQ(looped.points.size(), 1u);
    EXPECT_EQ(looped.GetLinearPointOnPath(2).x, 0.0f) << "one point answers itself everywhere";

    // No points, a path of no length, and a distance that is not a number answer without crashing.
    Spline empty;
    EXPECT_EQ(empty.GetLinearPointOnPath(1), Vector3());
    // A loop of two equal points has a total length of 0, into which 3 cannot be wrapped. The
    // expected answer is the point itself, at the origin.
    Spline still({line[0], line[0]}, 0, true);
    EXPECT_EQ(still.GetLinearPointOnPath(3), Vector3());
    fx.log.Clear();
    // Comparisons with NaN are false, so no range check can place it in a segment. The origin
    // comes back together with an error line, and the log is cleared first so that the line can
    // only be from this call.
    EXPECT_EQ(open.GetLinearPointOnPath(std::nanf("")), Vector3());
    EXPECT_TRUE(fx.log.Contains(engine::LogLevel::Error, "Failed to find point on path"));
    // The distances are 0, 0 and 1. The search has to pass the first segment, where interpolating
    // would divide by zero, and find 0.5 in the second.
    Spline doubled({line[0], line[0], line[1]}, 0.5f, false); // a zero-length segment
    EXPECT_NEAR(doubled.GetLinearPointOnPath(0.5f).x, 0.5f, 1e-5f);
}

} // namespace

namespace {

// A reader for codecs that resolve no references.
struct NoReferences : engine::FieldReader {
    // The callback is dropped and never run, so a codec that hands one over here would leave its
    // reference unset.
    void ResolveLater(std::string, std::function<bool(engine::GameObject*)>) override {}
};

// A path as a scene stores it: its points, smoothing and looping; the distances follow from the points.
TEST(SplineField, AStoredPathIsBuiltFromItsPointsAndAnythingElseIsRefused) {
    NoReferences reader;
    Spline path;
    ASSERT_TRUE(engine::FieldCodec<Spline>::Read(
        nlohmann::json::parse(
            R"({"points": [[0, 0, 0], [3, 0, 0], [3, 4, 0]], "smoothingDist": 0.5, "looping": true})"),
        path, reader))
        << reader.error;
    EXPECT_TRUE(path.initialised);
    EXPECT_EQ(path.points.size(), 4u) << "a loop repeats its first point";
    // The sides are 3 and 4, and the closing one is 5, from (3, 4) back to the origin, so the last
    // distance and the total are 12.
    EXPECT_EQ(path.pointsDistance, (std::vector<float>{0, 3, 7, 12}));
    EXPECT_FLOAT_EQ(path.totalLength, 12);
    EXPECT_FLOAT_EQ(path.smoothingDist, 0.5f);
    // In order: an unknown key, a point with two coordinates, a negative smoothing distance, and a
    // list where an object belongs.
    for (const char* bad :
         {R"({"point": [[0, 0, 0]]})", R"({"points": [[0, 0]]})", R"({"smoothingDist": -1})", R"([[0, 0, 0]])"}) {
        // Cleared for each input, so a message left by the one before cannot pass for this one's.
        reader.error.clear();
        EXPECT_FALSE(engine::FieldCodec<Spline>::Read(nlohmann::json::parse(bad), path, reader)) << bad;
        EXPECT_NE(reader.error, "") << bad;
    }
}

} // namespace
