// The motion and physics helpers on real objects, bodies and the frame: following, spinning, swinging,
// springs on hinges, speed limits and trigger tags.
#include <gtest/gtest.h>

#include <cmath>

#include "EffectsWorld.h"
#include "effects/ClampVelocity.h"
#include "effects/Follower.h"
#include "effects/Hinge2DSpring.h"
#include "effects/Oscillate.h"
#include "effects/PhysicsExtensions.h"
#include "effects/RegisterMotionTypes.h"
#include "effects/Rotator.h"
#include "effects/TriggerState.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics3DTypes.h"
#include "engine/physics3d/PhysicsWorld3D.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/time/Time.h"

using engine::GameObject;
using engine::Vector3;

namespace {

struct Motion : ::testing::Test {
    EffectsWorld fx;
    // The world is a member and so already exists here. The types of both physics engines and of
    // the helpers are registered before a test adds its first component.
    Motion() {
        engine::RegisterPhysics2DTypes();
        engine::RegisterPhysics3DTypes();
        RegisterMotionTypes();
        // One physics phase advances both engines by the same fixed step, so 2D and 3D bodies in a
        // test share one clock.
        fx.app.SetPhase(engine::FramePhase::Physics, [] {
            engine::Physics2D::Simulate(engine::Time::FixedDeltaTime());
            engine::PhysicsWorld3D::Get().Step(engine::Time::FixedDeltaTime());
        });
    }
    GameObject* Make(const char* name, Vector3 at = {}) {
        GameObject* obj = GameObject::Create(name);
        obj->transform()->SetPosition(at);
        return obj;
    }
    // A follower added to an inactive object, so its fields are set before it wakes.
    Follower* FollowerOf(GameObject* parent, Vector3 at) {
        GameObject* obj = Make("follower", at);
        obj->SetActive(false);
        auto* f = obj->AddComponent<Follower>();
        f->parent = parent;
        f->followX = f->followY = f->followZ = true;
        return f;
    }
    static float Dist(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
};

TEST_F(Motion, ASnappingFollowerKeepsItsStartingOffset) {
    GameObject* leader = Make("leader", {1, 1, 0});
    Follower* f = FollowerOf(leader, {3, 0, 2});
    f->gameObject()->SetActive(true);
    for (Vector3 to : {Vector3(5, 5, 5), Vector3(-2, 0, 1)}) {
        leader->transform()->SetPosition(to);
        fx.Frames(1);
        // The offset is follower minus leader at waking: (3, 0, 2) - (1, 1, 0) = (2, -1, 2). With
        // the leader at (5, 5, 5) the follower must stand at (7, 4, 7).
        EXPECT_LT(Dist(f->transform()->position(), to + Vector3(2, -1, 2)), 1e-5f);
    }
}

TEST_F(Motion, ASmoothingFollowerHalvesTheGapEachStepAndObeysItsSpeedCap) {
    GameObject* leader = Make("leader", {0, 0, 0});
    Follower* f = FollowerOf(leader, {0, 0, 0});
    // Without the starting offset the follower heads for the leader's own position, so the gap is
    // simply the distance between them.
    f->useStartingOffset = false;
    f->lerp = 0.5f;
    f->gameObject()->SetActive(true);
    leader->transform()->SetPosition({8, 0, 0});
    // Just under one fixed step, so that a single step is taken. With lerp 0.5 the gap of 8 halves
    // to 4; a second step would already have given 6.
    fx.Seconds(engine::Time::FixedDeltaTime() * 0.99f);
    const float afterOne = f->transform()->position().x;
    EXPECT_NEAR(afterOne, 4.0f, 1e-4f);

    GameObject* capped = Make("leader2", {0, 0, 0});
    Follower* slow = FollowerOf(capped, {0, 0, 0});
    slow->useStartingOffset = false;
    slow->lerp = 0.5f;
    slow->maxLerpSpeed = 2.0f; // 0.04 a step at 0.02 s
    slow->gameObject()->SetActive(true);
    // Uncapped, the first step would cover half the gap, 0.5. The cap must hold it to 0.04.
    capped->transform()->SetPosition({1, 0, 0});
    Vector3 last = slow->transform()->position();
    for (int i = 0; i < 20; ++i) {
        fx.Frames(1);
        // The factor 1.001 leaves room for rounding, so the bound for one frame is about 0.08.
        EXPECT_LE(Dist(slow->transform()->position(), last), 0.04f * 1.001f * 2); // at most two steps a frame
        last = slow->transform()->position();
    }
}

TEST_F(Motion, ABlendEasesInOverItsDurationAndASpiralEnds) {
    GameObject* leader = Make("leader", {10, 0, 0});
    Follower* f = FollowerOf(leader, {0, 0, 0});
    f->useStartingOffset = false;
    f->gameObject()->SetActive(true);
    // The blend starts after waking and lasts one second, so the single frame that follows may
    // cover only part of the 10 units.
    f->SetBlend(1.0f);
    fx.Frames(1);
    const float early = f->transform()->position().x;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 10.0f) << "a blend does not snap";
    // Together with the frame before, this is more than the blend's second. The duration falling
    // back to 0 marks the blend as over.
    fx.Seconds(1.1f);
    EXPECT_NEAR(f->transform()->position().x, 10.0f, 1e-4f);
    EXPECT_EQ(f->blendDuration, 0.0f);

    f->currSpiralOffset = 2.0f;
    f->spiralRadiusRate = -1.0f;
    // After one second the radius is down to about 1, so the follower must still stand clear of
    // its leader.
    fx.Seconds(1.0f);
    EXPECT_GT(f->currSpiralOffset, 0.0f);
    EXPECT_GT(Dist(f->transform()->position(), leader->transform()->position()), 0.5f);
    // 2.1 seconds in all would take the radius to -0.1. It must stop at exactly 0, which puts the
    // follower on the leader.
    fx.Seconds(1.1f);
    EXPECT_EQ(f->currSpiralOffset, 0.0f) << "radius 2 shrinking at 1 a second ends after 2 s";
    EXPECT_LT(Dist(f->transform()->position(), leader->transform()->position()), 1e-4f);
}

TEST_F(Motion, AZeroFollowScaleAxisKeepsNoOffset) {
    GameObject* leader = Make("leader", {4, 4, 0});
    Follower* f = FollowerOf(leader, {0, 0, 0});
    // The follower wakes 4 units off the leader in both x and y. Undoing a scale of 0 on y would
    // divide by zero, so that axis must store 0 while x keeps a finite offset.
    f->followScale = {1, 0, 1};
    f->gameObject()->SetActive(true);
    EXPECT_EQ(f->localOffset.y, 0.0f);
    EXPECT_TRUE(std::isfinite(f->localOffset.x));
    fx.Frames(2);
    EXPECT_TRUE(std::isfinite(f->transform()->position().y));
}

TEST_F(Motion, ARotatorTurnsAtItsRateButNoMoreThanAThirtiethASecondAFrame) {
    auto* r = Make("spinner")->AddComponent<Rotator>();
    r->rotation = {0, 0, 90};
    r->unscaledTime = true;
    // A frame of 0.1 s counts as 1/30 s, so 90 degrees a second gives 3 degrees and not 9.
    fx.app.RunFrame(0.1f);
    EXPECT_NEAR(r->transform()->localEulerAngles().z, 3.0f, 1e-3f);
    // Frames of 1/60 s are below the limit and count in full: one more second adds 90 degrees to
    // the first 3.
    for (int i = 0; i < 60; ++i) fx.app.RunFrame(1.0f / 60.0f);
    EXPECT_NEAR(r->transform()->localEulerAngles().z, 93.0f, 0.05f);
}

TEST_F(Motion, OscillatorsStartOutOfStepByWorldPosition) {
    EXPECT_NEAR(Oscillate::StartPhase({0, 0, 0}, 0.2f, 1.0f), 0.0f, 1e-6f);
    // The coordinates add up to 2.5, and 2.5 times 0.2 is 0.5. The next case gives 10 times 0.2 =
    // 2, which wraps at its length of 1.5 to leave 0.5.
    EXPECT_NEAR(Oscillate::StartPhase({1, 1, 0.5f}, 0.2f, 1.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(Oscillate::StartPhase({10, 0, 0}, 0.2f, 1.5f), 0.5f, 1e-5f);
    // A swing at 2.5 starts half way out (ease aside, between the ends); one of no length makes no tween.
    GameObject* obj = Make("swing", {1, 1, 0.5f});
    obj->SetActive(false);
    auto* swing = obj->AddComponent<Oscillate>();
    // Linear easing makes the distance proportional to the phase, so half way in time is also half
    // way in space.
    swing->moveTween = engine::EaseType::Linear;
    obj->SetActive(true);
    fx.Frames(1);
    // The object started at z 0.5 and stands 0.1 further out. The tolerance covers the one frame
    // that has already passed.
    EXPECT_NEAR(obj->transform()->position().z, 0.5f + 0.1f, 0.01f);
    GameObject* still = Make("still", {0, 0, 0});
    still->SetActive(false);
    // Must be set while the object is inactive, because the swing is set up when it wakes.
    still->AddComponent<Oscillate>()->duration = 0;
    still->SetActive(true);
    fx.Frames(3);
    EXPECT_EQ(still->transform()->position(), Vector3());
}

TEST_F(Motion, AHingeSpringPushesBackBeyondItsDeadZone) {
    // The spring needs no game object here: the speed follows from the two angles passed in and
    // its own fields.
    Hinge2DSpring spring;
    struct Case {
        float jointAngle, worldZ, speed;
    };
    // The expected speeds follow from joint angle minus world angle, wrapped to the half turn
    // either side of 0, less a dead zone of 5 and held within 20. So 12 gives 7, 40 at 30 gives 5,
    // 30 gives 25 cut to 20, 183 becomes -177 and gives -20, and -350 becomes 10 and gives 5.
    for (const Case& c : {Case{30, 0, 20}, Case{3, 0, 0}, Case{183, 0, -20}, Case{12, 0, 7}, Case{-12, 0, -7},
                          Case{40, 30, 5}, Case{-350, 0, 5}}) {
        EXPECT_NEAR(spring.SpringSpeed(c.jointAngle, c.worldZ), c.speed, 1e-4f) << c.jointAngle << " at " << c.worldZ;
    }
    spring.maxForce = -20; // a reversed limit from the scene reads as its size
    EXPECT_NEAR(spring.SpringSpeed(30, 0), 20.0f, 1e-4f);

    // On a real hinge: a body pinned to the world and turned 30 degrees against its reference.
    GameObject* sign = Make("sign");
    sign->SetActive(false);
    auto* body = sign->AddComponent<engine::Rigidbody2D>();
    body->gravityScale = 0;
    auto* hinge = sign->AddComponent<engine::HingeJoint2D>();
    hinge->autoReferenceAngle = false;
    // With the automatic reference off, a body at 0 against a reference of -30 makes the joint
    // read 30 degrees, the first case of the table.
    hinge->referenceAngleSetting = -30;
    sign->AddComponent<Hinge2DSpring>();
    sign->SetActive(true);
    // At 20 degrees a second the body turns about one degree in this time, so the joint angle
    // stays far enough out for the speed to remain at its limit.
    fx.Seconds(0.05f);
    EXPECT_NEAR(body->angularVelocity(), 20.0f, 1.0f);
}

TEST_F(Motion, TorqueAtAPositionTurnsWithoutPushing) {
    GameObject* wheel = Make("wheel");
    auto* body = wheel->AddComponent<engine::Rigidbody2D>();
    body->gravityScale = 0;
    fx.Frames(2);
    PhysicsExtensions::AddTorqueAtPosition(*body, 1.0f, body->position(), engine::ForceMode2D::Impulse);
    EXPECT_NEAR(body->velocity().Magnitude(), 0.0f, 1e-5f);
    EXPECT_LT(body->angularVelocity(), 0.0f) << "clockwise for a positive torque";
    // The body reports degrees a second, so the value is turned into radians. An impulse of 1
    // gives -2, about -115 degrees a second.
    EXPECT_NEAR(body->angularVelocity() * 3.14159265f / 180.0f, -2.0f, 1e-3f) << "moment 2 I over I";
}

TEST_F(Motion, ClampVelocityAndTriggerStateOnRealBodies) {
    GameObject* ball = Make("ball", {-3, 0, 0});
    ball->SetTag("Player");
    ball->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    auto* body = ball->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    auto* clamp = ball->AddComponent<ClampVelocity>();
    clamp->maxVelocity = 5;
    body->SetVelocity({6, 8, 0});
    fx.app.RunFrame(0.0f); // a frame with no fixed step: only the clamp runs
    // The speed of (6, 8, 0) is 10, twice the limit. Halving the whole vector gives (3, 4, 0), so
    // the direction is kept; limiting x and y one by one would give (5, 5, 0).
    EXPECT_LT(Dist(body->velocity(), {3, 4, 0}), 1e-4f);

    auto makeZone = [&](const char* name, const char* tag, Vector3 at) {
        GameObject* z = Make(name, at);
        auto* box = z->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        auto* state = z->AddComponent<TriggerState>();
        state->objTag = tag;
        return state;
    };
    // Both zones cover the same place, so the tag is the only thing that can make their answers
    // differ.
    TriggerState* mine = makeZone("mine", "Player", {0, 0, 0});
    TriggerState* other = makeZone("other", "Enemy", {0, 0, 0});
    // A speed of 3 is under the limit of 5, so the clamp leaves the ball alone from here on.
    body->SetVelocity({3, 0, 0});
    // From x = -3 at 3 a second the ball is at the centre of the zones after one second.
    fx.Seconds(1.0f);
    EXPECT_TRUE(mine->triggered);
    EXPECT_FALSE(other->triggered) << "another tag does not count";
    // Another 1.5 s takes the ball to about x = 4.5, well clear of the zones.
    fx.Seconds(1.5f);
    EXPECT_FALSE(mine->triggered) << "it left again";
}

} // namespace
