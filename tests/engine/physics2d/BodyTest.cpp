// 2D bodies, hinges and triggers on the physics world, stepped as the fixed step steps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/TriggerHandler2D.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr float kStep = 0.02f;

struct Recorder : Component, TriggerHandler2D {
    std::vector<std::string> heard;
    void OnTriggerEnter2D(Collider2D& other) override { heard.push_back("enter " + other.gameObject()->name()); }
    void OnTriggerStay2D(Collider2D& other) override { heard.push_back("stay " + other.gameObject()->name()); }
    void OnTriggerExit2D(Collider2D& other) override { heard.push_back("exit " + other.gameObject()->name()); }
};

struct Bodies2D : ::testing::Test {
    World world;
    void SetUp() override { world.CreateScene("Test"); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Physics2D::Simulate(kStep);
    }
    GameObject* Make(const std::string& name, Vector3 at) {
        GameObject* obj = GameObject::Create(name);
        obj->transform()->SetPosition(at);
        return obj;
    }
};

TEST_F(Bodies2D, ABodyFallsAndLandsOnAnEdgeKeepingItsDepth) {
    GameObject* ball = Make("ball", {0, 2, 5});
    ball->AddComponent<CircleCollider2D>()->radius = 0.5f;
    auto* body = ball->AddComponent<Rigidbody2D>();
    auto* floor = Make("floor", {0, 0, 0})->AddComponent<EdgeCollider2D>();
    floor->points = {{-5, 0}, {5, 0}};

    Steps(10);
    EXPECT_LT(ball->transform()->position().y, 2.0f) << "gravity pulls it down";
    EXPECT_LT(body->velocity().y, 0.0f);
    Steps(200);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f) << "it rests on the edge";
    EXPECT_EQ(ball->transform()->position().z, 5.0f);
    EXPECT_EQ(PhysicsWorld2D::Get().bodyCount(), 1);
}

TEST_F(Bodies2D, MassInertiaAndForcesAtAPosition) {
    GameObject* plank = Make("plank", {0, 0, 0});
    plank->AddComponent<BoxCollider2D>()->size = {2, 1};
    auto* body = plank->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    body->mass = 3;
    body->angularDrag = 0;
    Steps(1); // the box becomes the body's fixture
    // A 2 x 1 box of mass 3 about its centre: 3 (4 + 1) / 12.
    EXPECT_NEAR(body->inertia(), 1.25f, 1e-4f);

    // Opposite pushes either side of the centre turn it without moving it.
    body->AddForceAtPosition({0, 10}, {1, 0}, ForceMode2D::Impulse);
    body->AddForceAtPosition({0, -10}, {-1, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(body->velocity().Magnitude(), 0.0f, 1e-5f);
    // Moment 20 over inertia 1.25: 16 rad/s, anticlockwise, read in degrees per second.
    EXPECT_NEAR(body->angularVelocity(), 16.0f * 180.0f / 3.14159265f, 0.05f);
    body->SetAngularVelocity(90);
    Steps(1);
    EXPECT_NEAR(plank->transform()->eulerAngles().z, 90 * kStep, 1e-3f);
}

TEST_F(Bodies2D, AHingeReportsItsAnglesAndHoldsItsBody) {
    GameObject* arm = Make("arm", {0, 0, 0});
    arm->AddComponent<BoxCollider2D>()->size = {2, 0.2f};
    arm->AddComponent<Rigidbody2D>();
    auto* hinge = arm->AddComponent<HingeJoint2D>();
    hinge->anchor = {-1, 0}; // pinned at its left end to the world
    Steps(1);
    ASSERT_TRUE(hinge->IsConnected());
    EXPECT_NEAR(hinge->referenceAngle(), 0.0f, 1e-4f);
    Steps(30); // it swings down about the pin: clockwise against the world
    EXPECT_LT(arm->transform()->eulerAngles().z, 355.0f);
    EXPECT_GT(hinge->jointAngle(), 5.0f);
    const Vector3 pin = arm->transform()->TransformPoint({-1, 0, 0});
    EXPECT_NEAR(pin.x, -1.0f, 0.01f);
    EXPECT_NEAR(pin.y, 0.0f, 0.01f);

    // A fixed reference angle shifts what the joint angle reads.
    GameObject* other = Make("other", {5, 0, 0});
    other->AddComponent<Rigidbody2D>()->gravityScale = 0;
    auto* tilted = other->AddComponent<HingeJoint2D>();
    tilted->autoReferenceAngle = false;
    tilted->referenceAngleSetting = -30;
    Steps(1);
    EXPECT_NEAR(tilted->jointAngle(), 30.0f, 1e-3f);
}

TEST_F(Bodies2D, TriggersReportEnterStayAndExitToBothObjects) {
    auto* zone = Make("zone", {0, 0, 0})->AddComponent<BoxCollider2D>();
    zone->size = {2, 2};
    zone->isTrigger = true;
    auto* zoneEars = zone->gameObject()->AddComponent<Recorder>();

    GameObject* puck = Make("puck", {-3, 0, 0});
    puck->AddComponent<CircleCollider2D>()->radius = 0.25f;
    auto* body = puck->AddComponent<Rigidbody2D>();
    body->gravityScale = 0;
    auto* puckEars = puck->AddComponent<Recorder>();
    Steps(1);
    body->SetVelocity({50, 0}); // one unit a step: in, through and out
    Steps(8);

    ASSERT_FALSE(zoneEars->heard.empty());
    EXPECT_EQ(zoneEars->heard.front(), "enter puck");
    EXPECT_EQ(zoneEars->heard.back(), "exit puck");
    EXPECT_NE(std::find(zoneEars->heard.begin(), zoneEars->heard.end(), "stay puck"), zoneEars->heard.end());
    EXPECT_EQ(puckEars->heard.front(), "enter zone");
    EXPECT_EQ(puckEars->heard.back(), "exit zone");
}

TEST_F(Bodies2D, BodiesLeavingTakeTheirFixturesAndJointsWithThem) {
    GameObject* a = Make("a", {0, 0, 0});
    a->AddComponent<BoxCollider2D>();
    a->AddComponent<Rigidbody2D>();
    auto* hinge = a->AddComponent<HingeJoint2D>();
    GameObject* b = Make("b", {1, 0, 0});
    b->AddComponent<BoxCollider2D>();
    hinge->connectedBody = b->AddComponent<Rigidbody2D>();
    Steps(2);
    ASSERT_TRUE(hinge->IsConnected());
    b->SetActive(false); // its body goes, and the joint that named it
    EXPECT_FALSE(hinge->IsConnected());
    Steps(2);
    a->SetActive(false);
    EXPECT_EQ(PhysicsWorld2D::Get().bodyCount(), 0);
    // The shapes still answer point queries as before.
    b->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), b->GetComponent<BoxCollider2D>());
}

} // namespace

// A collider on a child (or grandchild) of a body goes where its object goes against the body, and goes
// along with the body when the body moves: a trigger zone hears it come and go.
TEST_F(Bodies2D, CollidersOnChildrenFollowTheirObjectsAgainstTheBody) {
    auto* zone = Make("zone", {3, 0, 0})->AddComponent<BoxCollider2D>();
    zone->size = {1, 1};
    zone->isTrigger = true;
    auto* ears = zone->gameObject()->AddComponent<Recorder>();
    GameObject* cart = Make("cart", {0, 0, 0});
    cart->AddComponent<Rigidbody2D>()->gravityScale = 0;
    GameObject* arm = Make("arm", {0, 0, 0});
    arm->transform()->SetParent(cart->transform(), false);
    GameObject* hand = Make("hand", {1, 0, 0});
    hand->transform()->SetParent(arm->transform(), false);
    hand->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    const auto heardLast = [&] { return ears->heard.empty() ? std::string() : ears->heard.back(); };
    Steps(2);
    EXPECT_EQ(heardLast(), "");

    hand->transform()->SetLocalPosition({3, 0, 0});
    Steps(2);
    EXPECT_EQ(heardLast(), "stay hand");

    // The arm turns a quarter turn: the hand, 3 along it, stands 3 up, out of the zone.
    arm->transform()->SetLocalEulerAngles({0, 0, 90});
    Steps(2);
    EXPECT_EQ(heardLast(), "exit hand");

    cart->transform()->SetPosition({3, -3, 0});
    Steps(2);
    EXPECT_EQ(heardLast(), "stay hand");
}
