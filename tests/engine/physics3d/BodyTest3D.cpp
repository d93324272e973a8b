// 3D bodies on the physics world: falling and sleeping, moves, the centre of mass, and triggers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics3d/Collider.h"
#include "engine/physics3d/PhysicsWorld3D.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/TriggerHandler3D.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

// Counts stays apart from heard, since their number depends on the steps spent inside; heard then
// holds just the enters and exits, and can be checked by index.
struct Recorder : Component, TriggerHandler3D {
    std::vector<std::string> heard;
    void OnTriggerEnter(Collider& other) override { heard.push_back("enter " + other.gameObject()->name()); }
    void OnTriggerStay(Collider&) override { stays++; }
    void OnTriggerExit(Collider& other) override { heard.push_back("exit " + other.gameObject()->name()); }
    int stays = 0;
};

struct Bodies3D : ::testing::Test {
    World world;
    void SetUp() override { world.CreateScene("Test"); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) PhysicsWorld3D::Get().Step(kStep);
    }
    GameObject* Make(const std::string& name, Vector3 at) {
        GameObject* obj = GameObject::Create(name);
        obj->transform()->SetPosition(at);
        return obj;
    }
};

// The ground is 1 thick and centred at -0.5, so its top is at 0 and the box rests with its centre
// at 0.5. The 400 steps are 8 s, time enough to fall, settle and go to sleep. WakeUp and Sleep
// show at once, without a step.
TEST_F(Bodies3D, ABodyFallsOntoTheGroundThenSleepsUntilWoken) {
    auto* ground = Make("ground", {0, -0.5f, 0})->AddComponent<BoxCollider>();
    ground->size = {20, 1, 20};
    GameObject* box = Make("box", {0, 3, 0});
    box->AddComponent<BoxCollider>();
    auto* body = box->AddComponent<Rigidbody>();
    Steps(10);
    EXPECT_LT(box->transform()->position().y, 3.0f);
    EXPECT_LT(body->velocity().y, 0.0f);
    Steps(400);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
    EXPECT_TRUE(body->IsSleeping()) << "a body at rest falls asleep";
    body->WakeUp();
    EXPECT_FALSE(body->IsSleeping());
    body->Sleep();
    EXPECT_TRUE(body->IsSleeping());
}

TEST_F(Bodies3D, MovesAndVelocityGoThroughTheBody) {
    GameObject* obj = Make("mover", {0, 0, 0});
    obj->AddComponent<SphereCollider>();
    auto* body = obj->AddComponent<Rigidbody>();
    body->useGravity = false;
    // The object is checked after a step, which carries out the whole move at once.
    body->MovePosition({1, 2, 3});
    Steps(1);
    EXPECT_NEAR((obj->transform()->position() - Vector3(1, 2, 3)).Magnitude(), 0.0f, 1e-4f);
    body->SetVelocity({0, 0, 5});
    Steps(10);
    EXPECT_NEAR(obj->transform()->position().z, 3.0f + 5 * 10 * kStep, 1e-3f);
    // Moving the object by code moves the body with it.
    obj->transform()->SetPosition({-4, 0, 0});
    // Stops the body first, or the step would carry it another 0.1 along z.
    body->SetVelocity({});
    Steps(1);
    EXPECT_NEAR(obj->transform()->position().x, -4.0f, 1e-4f);
}

// The centre is given in the object's own space: (2, 0, 0) plus (0, -0.4, 0) is the world centre,
// readable before a step. The steps then check the way back: writing the centre of mass to the
// transform as its position would drop the object by 0.4.
TEST_F(Bodies3D, TheCentreOfMassMovesWithoutMovingTheObject) {
    GameObject* obj = Make("weighted", {2, 0, 0});
    obj->AddComponent<BoxCollider>();
    auto* body = obj->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->SetCenterOfMass({0, -0.4f, 0});
    EXPECT_NEAR((body->worldCenterOfMass() - Vector3(2, -0.4f, 0)).Magnitude(), 0.0f, 1e-5f);
    Steps(3);
    EXPECT_NEAR((obj->transform()->position() - Vector3(2, 0, 0)).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(Bodies3D, TriggersReportEnterStayAndExit) {
    auto* zone = Make("zone", {0, 0, 0})->AddComponent<BoxCollider>();
    zone->size = {2, 2, 2};
    zone->isTrigger = true;
    auto* ears = zone->gameObject()->AddComponent<Recorder>();
    GameObject* ball = Make("ball", {-3, 0, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.25f;
    auto* body = ball->AddComponent<Rigidbody>();
    body->useGravity = false;
    // One unit a step, from x -3. The zone spans -1 to 1 and the ball's radius is 0.25, so the
    // ball overlaps it at -1, 0 and 1 and is clear at 2, well within 8 steps.
    body->SetVelocity({50, 0, 0});
    Steps(8);
    ASSERT_EQ(ears->heard.size(), 2u);
    EXPECT_EQ(ears->heard[0], "enter ball");
    EXPECT_EQ(ears->heard[1], "exit ball");
    EXPECT_GT(ears->stays, 0);
    EXPECT_EQ(ball->transform()->position().y, 0.0f) << "a trigger does not push back";
}

} // namespace
