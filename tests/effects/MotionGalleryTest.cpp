// The gallery of motion, physics and geometry helpers, loaded as it ships and run as the game runs it:
// with every type and frame phase of the game, headless.
#include <gtest/gtest.h>

#include <cmath>

#include "app/EngineModules.h"
#include "app/GameModules.h"
#include "effects/Follower.h"
#include "effects/Hinge2DView.h"
#include "effects/SplineRider.h"
#include "effects/TriggerState.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/SceneFile.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using engine::GameObject;

namespace {

TEST(MotionGallery, RunsHeadlessWithNoErrorAndEveryExhibitMoves) {
    engine::LogCapture log;
    engine::App app{{.headless = true}};
    GameModules::RegisterTypes();
    EngineModules::PlugInto(app);
    app.world().SetSceneBuilder(engine::SceneFile::Builder());
    ASSERT_TRUE(app.world().LoadSceneNow("MotionGallery"));

    auto find = [](const char* name) { return GameObject::Find(name); };
    const float signStart = find("Sign")->transform()->eulerAngles().z;
    bool gateOpened = false, lampFollowed = true, lampLit = false;
    engine::GameObject* light = find("Gate Lamp")->transform()->Find("Light")->gameObject();
    float turned = 0, lastSpin = 0;
    for (int frame = 0; frame < 240; ++frame) {
        app.RunFrame(1.0f / 60.0f);
        const bool inside = find("Gate")->GetComponent<TriggerState>()->triggered;
        gateOpened = gateOpened || inside;
        lampFollowed = lampFollowed && light->activeSelf() == inside;
        lampLit = lampLit || light->activeSelf();
        const float spin = find("Turned")->GetComponent<engine::Rigidbody2D>()->angularVelocity();
        if (frame == 10) turned = spin;
        lastSpin = spin;
    }
    for (const auto& e : log.entries) EXPECT_LT(e.level, engine::LogLevel::Warning) << e.text;

    const auto* follower = find("Follower")->GetComponent<Follower>();
    EXPECT_LT(follower->currSpiralOffset, 2.0f) << "the spiral closes in";
    EXPECT_TRUE(gateOpened) << "the sliding rock passes through the gate's trigger";
    EXPECT_TRUE(lampLit && lampFollowed) << "the lamp shows the trigger's state, frame by frame";
    EXPECT_LT(turned, 0) << "one clockwise turn set the crate spinning";
    EXPECT_LT(std::fabs(lastSpin), std::fabs(turned)) << "and its drag slows it";
    const float signNow = find("Sign")->transform()->eulerAngles().z;
    EXPECT_LT(signNow < 180 ? signNow : signNow - 360, signStart) << "the spring pulls the sign back towards rest";
    const auto& star = find("Star")->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_TRUE(star);
    EXPECT_EQ(star->GetTriangles().size(), 3u * 8u) << "ten points, eight triangles";
    EXPECT_EQ(find("Star")->GetComponent<engine::LineRenderer>()->positionCount(), 11);
    const engine::Mesh* ring = find("Ring")->GetComponent<engine::MeshFilter>()->mesh();
    EXPECT_NEAR(ring->vertices()[0].Magnitude(), 0.4f, 1e-5f);
    EXPECT_NEAR(ring->vertices()[1].Magnitude(), 1.1f, 1e-5f);
    EXPECT_EQ(find("Line")->GetComponent<engine::LineRenderer>()->positionCount(), 4);

    // The drops: the 2D ball rests on the shelf's edge, the 3D crate on the ledge, having passed the trigger
    // (it belongs to no pool, so it stays out), with its centre of mass where the scene put it.
    const float ballRadius = 0.25f, shelf = -3.1f;
    EXPECT_NEAR(find("Ball")->transform()->position().y, shelf + ballRadius, 0.05f) << "fell and rests on the shelf";
    const float blockHalf = 0.25f, ledgeTop = -3.0f;
    EXPECT_NEAR(find("Block")->transform()->position().y, ledgeTop + blockHalf, 0.08f) << "fell onto the ledge";
    EXPECT_TRUE(find("Block")->activeSelf()) << "a crate no pool made passes the return trigger";
    EXPECT_EQ(find("Block")->GetComponent<engine::Rigidbody>()->centerOfMass(), engine::Vector3(0.3f, 0, 0));
    EXPECT_NEAR(find("Facing")->transform()->rotation().z, 0.0f, 1e-5f) << "the billboard faces the camera";

    // The rider's path came from the scene: four corners closed into a loop 10.8 long; the flint stands
    // where the path puts it for the distance ridden, four seconds at 1.5 a second.
    const auto* rider = find("Rider")->GetComponent<SplineRider>();
    EXPECT_EQ(rider->path.points.size(), 5u);
    EXPECT_NEAR(rider->path.totalLength, 10.8f, 1e-4f);
    EXPECT_NEAR(rider->distance, 6.0f, 0.05f);
    engine::Quaternion facing;
    const engine::Vector3 expected = rider->path.GetTravelPoint(rider->distance, facing);
    EXPECT_LT(engine::Vector3::Distance(find("Rider")->transform()->position(), expected), 1e-4f);

    engine::Tweens::KillAll();
}

} // namespace
