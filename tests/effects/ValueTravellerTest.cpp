// The value travellers on real objects and the frame: the physics mode lands exactly on its target from
// either side, the lerp mode closes its share per 1/60 s, and the 3D variants steer toward theirs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EffectsWorld.h"
#include "core/RegisterCoreTypes.h"
#include "core/ValueTraveller.h"
#include "core/ValueTraveller3D.h"
#include "core/ValueTraveller3DOld.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Drives the one-dimensional traveller and its two 3D relatives to their targets and checks where
// they end and how they move on the way. Some tests call Step or Lerp by hand with chosen times,
// which makes the arithmetic exact. Others let fx run frames, so that the engine does the stepping
// and places the object. The log in fx is shared by a whole test, so a count of warnings covers
// everything done up to that point.
struct Travellers : ::testing::Test {
    EffectsWorld fx;
    Travellers() { RegisterCoreTypes(); }

    template <typename T> T* Add(const char* name = "traveller") { return GameObject::Create(name)->AddComponent<T>(); }
    // Fixed steps until the traveller stands on its target (bounded so a fault fails instead of hanging).
    static int StepsToArrive(ValueTraveller& t, int limit = 100000) {
        int steps = 0;
        // Arrival alone is not enough: a traveller can be on its target and still have speed.
        // Callers compare the result with the limit to tell an arrival from giving up.
        while (!(t.HasArrived() && t.vel == 0) && steps < limit) {
            t.Step(engine::Time::FixedDeltaTime());
            ++steps;
        }
        return steps;
    }
    int Warnings() const {
        int n = 0;
        // Counts errors too, as the levels are ordered by severity. The comparison adds 1 or 0.
        for (const auto& e : fx.log.entries) n += e.level >= engine::LogLevel::Warning;
        return n;
    }
};

TEST_F(Travellers, ThePhysicsModeLandsExactlyOnItsTargetFromEitherSide) {
    struct Case {
        const char* name;
        float from, to, acceleration, deceleration, iterations, maxVelocity;
    } cases[] = {
        {"the defaults, upward", 0, 1, 1, 1, 1, 0},           {"the defaults, downward", 1, 0, 1, 1, 1, 0},
        {"a paged grid's glide", 3, 1, 32, 1, 1, 0},          {"fast, in four sub-steps", -5, 7.25f, 40, 8, 4, 0},
        {"capped speed, downward", 10, -10, 50, 50, 2.5f, 3}, {"a tiny hop", 0.2f, 0.2005f, 1, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* t = Add<ValueTraveller>();
        t->acceleration = c.acceleration;
        t->deceleration = c.deceleration;
        t->iterations = c.iterations;
        t->maxVelocity = c.maxVelocity;
        // The second argument drops any velocity, so each run starts from rest.
        t->SetValue(c.from, true);
        t->SetTargetValue(c.to);
        const float span = std::fabs(c.to - c.from);
        // The extremes start at the two ends of the way, so they can only leave that range if the
        // traveller does.
        float lowest = std::min(c.from, c.to), highest = std::max(c.from, c.to);
        int steps = 0;
        for (; steps < 20000 && !(t->HasArrived() && t->vel == 0); ++steps) {
            t->Step(engine::Time::FixedDeltaTime());
            lowest = std::min(lowest, t->value);
            highest = std::max(highest, t->value);
            // In this table 0 stands for no speed limit, so there is nothing to hold the speed to.
            if (c.maxVelocity != 0) {
                ASSERT_LE(std::fabs(t->vel), c.maxVelocity);
            }
        }
        EXPECT_LT(steps, 20000);
        // Exact equality is meant. The float and its double twin must both be set onto the target,
        // not merely come near it.
        EXPECT_EQ(t->value, c.to);
        EXPECT_EQ(t->valueD, static_cast<double>(c.to));
        EXPECT_EQ(t->vel, 0);
        // The slack grows with the way: a span of 20 allows 0.00002, enough for rounding but not
        // for a visible overshoot.
        EXPECT_GE(lowest, std::min(c.from, c.to) - 1e-6f * span) << "never overshoots";
        EXPECT_LE(highest, std::max(c.from, c.to) + 1e-6f * span) << "never overshoots";
    }
}

TEST_F(Travellers, TheEngineStepsTheTravellerOnTheClockUntilItRests) {
    auto* t = Add<ValueTraveller>();
    t->SetTargetValue(1);
    fx.Frames(2);
    EXPECT_GT(t->value, 0);
    EXPECT_LT(t->value, 1);
    EXPECT_TRUE(engine::FrameActivity::AwakeRequested()) << "the next frame must run while it moves";
    // With both accelerations at 1, a way of 1 takes one second to speed up and one to brake,
    // about 120 frames. 300 leave ample time to come to rest.
    fx.Frames(300);
    EXPECT_EQ(t->value, 1);
    EXPECT_TRUE(t->HasArrived());

    // On the unscaled clock it keeps its pace in slow motion; on the scaled one it slows down with it.
    auto* clockTime = Add<ValueTraveller>();
    auto* gameTime = Add<ValueTraveller>();
    // Its twin keeps the default, the unscaled clock, so this flag is the only difference between
    // them.
    gameTime->useUnscaledTime = false;
    ASSERT_TRUE(engine::Time::SetTimeScale(0.5f));
    clockTime->SetTargetValue(1);
    gameTime->SetTargetValue(1);
    int frames = 0;
    while (clockTime->value < 1 && frames < 1000) {
        fx.Frames();
        ++frames;
    }
    EXPECT_LE(std::abs(frames - 120), 8) << "two seconds of clock time, as at full speed";
    // At half speed two seconds of clock time are one second of game time. That is the end of the
    // speeding-up half, so the value is near 0.5.
    EXPECT_LT(gameTime->value, 0.6f);
}

TEST_F(Travellers, SettingTheTargetOrTheValueKeepsOrDropsTheVelocity) {
    auto* t = Add<ValueTraveller>();
    t->SetTargetValue(1);
    for (int i = 0; i < 10; ++i) t->Step(0.02f);
    const double moving = t->vel;
    ASSERT_GT(moving, 0);
    t->SetTargetValue(3);
    EXPECT_EQ(t->vel, moving) << "a new target keeps the speed";
    t->SetTargetValue(t->value);
    EXPECT_EQ(t->vel, 0) << "a target on the value stops it";

    // The target set on the value has just stopped it, so the speed is put back by hand before the
    // jump.
    t->vel = moving;
    t->SetValue(2, false);
    EXPECT_EQ(t->valueD, 2.0);
    // A jump takes the target along. Without this, the traveller would head back to 3.
    EXPECT_EQ(t->targetValue, 2);
    EXPECT_EQ(t->vel, moving) << "a jump may carry its momentum";
    t->Step(0.02f);
    EXPECT_NE(t->value, 2) << "and moves on from the new place";
    t->SetValue(2, true);
    t->Step(0.02f);
    EXPECT_EQ(t->value, 2) << "a jump without velocity holds still";
}

TEST_F(Travellers, AWrongWaySpeedIsTurnedRoundAtFullAccelerationBeforeBraking) {
    auto* t = Add<ValueTraveller>();
    t->acceleration = 5;
    t->SetTargetValue(1);
    t->vel = -2;
    // One step changes the speed by 5 x 0.02 = 0.1, from -2 to -1.9, so it is still negative and
    // the value drops below 0. Turning round takes 0.4 s in all.
    t->Step(0.02f);
    EXPECT_EQ(t->lastAcc, 5.0);
    EXPECT_LT(t->value, 0) << "still moving away";
    const int steps = StepsToArrive(*t);
    EXPECT_LT(steps, 100000);
    EXPECT_EQ(t->value, 1);
}

TEST_F(Travellers, SubStepsFollowTheIterationCountRoundedUp) {
    // 2.5 runs three sub-steps of a 2.5th of the step: the same as three of them a third longer each.
    auto* fractional = Add<ValueTraveller>();
    auto* whole = Add<ValueTraveller>();
    fractional->iterations = 2.5f;
    whole->iterations = 3;
    fractional->SetTargetValue(4);
    whole->SetTargetValue(4);
    for (int i = 0; i < 20; ++i) {
        fractional->Step(0.02f);
        // 0.02 / 2.5 and 0.024 / 3 are both 0.008, and both travellers run three such sub-steps,
        // so they cover the same time.
        whole->Step(0.024f);
    }
    EXPECT_GT(fractional->value, 0);
    EXPECT_NEAR(fractional->valueD, whole->valueD, 1e-6); // the two sub-step lengths differ in their last bit
    EXPECT_NEAR(fractional->vel, whole->vel, 1e-6);

    for (float none : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        auto* still = Add<ValueTraveller>();
        still->iterations = none;
        still->SetTargetValue(1);
        still->Step(0.02f);
        EXPECT_EQ(still->value, 0) << "iterations " << none << " stops the physics mode";
    }
}

TEST_F(Travellers, SpeedLimitsUseTheirMagnitudeAndAbsurdSubStepCountsAreCapped) {
    for (float limit : {2.0f, -2.0f}) {
        auto* t = Add<ValueTraveller>();
        t->acceleration = 100;
        t->deceleration = 100;
        t->maxVelocity = limit;
        t->SetTargetValue(-50);
        // An acceleration of 100 reaches speed 2 within a single step. The target is 50 away, so
        // the traveller is still cruising at the limit, not braking, when the speed is read.
        for (int i = 0; i < 50; ++i) t->Step(0.02f);
        EXPECT_DOUBLE_EQ(t->vel, -2.0) << "limit " << limit;
        t->SetTargetValue(50);
        for (int i = 0; i < 100; ++i) t->Step(0.02f);
        EXPECT_DOUBLE_EQ(t->vel, 2.0) << "limit " << limit;
    }
    auto* t = Add<ValueTraveller>();
    t->iterations = 1e9f;
    t->SetTargetValue(1);
    t->Step(0.02f);
    t->Step(0.02f);
    // The cap is written back to the field. The second step therefore finds a count within bounds
    // and has nothing to warn about.
    EXPECT_EQ(t->iterations, ValueTraveller::kMaxIterations);
    EXPECT_GT(t->value, 0);
    EXPECT_EQ(Warnings(), 1) << "one line, not one a step";
}

TEST_F(Travellers, TheLerpModeClosesItsShareEachSixtiethOfASecond) {
    // A rate r leaves a share of (1 - r) to the power n, where n is the frame time in sixtieths
    // and at least 1 once any time has passed. For 1/30 s and a half, the gap of 8 shrinks to 4
    // and then to 2, so the value is 6.
    struct Case {
        const char* name;
        float rate, frameSeconds, expected;
    } cases[] = {
        {"rate 0 never moves", 0, 1 / 60.0f, 0},
        {"rate 1 arrives at once", 1, 1 / 60.0f, 8},
        {"a rate above 1 counts as 1", 3, 1 / 60.0f, 8},
        {"a half each sixtieth", 0.5f, 1 / 60.0f, 4},
        {"a frame of 1/30 s closes the gap twice", 0.5f, 1 / 30.0f, 6},
        {"a short frame still closes it once", 0.5f, 0.001f, 4},
        {"no frame time, no move", 0.5f, 0, 0},
    };
    for (const Case& c : cases) {
        auto* t = Add<ValueTraveller>();
        t->lerpVersion = true;
        t->lerpRate = c.rate;
        t->SetTargetValue(8);
        t->Lerp(c.frameSeconds);
        EXPECT_FLOAT_EQ(t->value, c.expected) << c.name;
        EXPECT_EQ(t->valueD, 0) << "only the value moves";
        // The engine runs fixed steps in this mode too, so Step has to leave the value alone or it
        // would be moved twice.
        t->Step(0.02f);
        EXPECT_FLOAT_EQ(t->value, c.expected) << "its fixed step does nothing";
    }
    // A paused scaled clock holds it.
    auto* t = Add<ValueTraveller>();
    t->lerpVersion = true;
    t->lerpRate = 0.5f;
    t->useUnscaledTime = false;
    t->SetTargetValue(8);
    ASSERT_TRUE(engine::Time::SetTimeScale(0));
    fx.Frames(5);
    EXPECT_EQ(t->value, 0);
    ASSERT_TRUE(engine::Time::SetTimeScale(1));
    fx.Frames(60);
    // The gap halves with each frame: after 17 frames it is 8 / 131072, already below the
    // tolerance.
    EXPECT_NEAR(t->value, 8, 1e-4f);
}

TEST_F(Travellers, TheTravellerWithACompanionSteersOntoItsTarget) {
    GameObject* obj = GameObject::Create("flyer");
    // Kept inactive until both components are there, because the flyer looks for its companion as
    // it wakes.
    obj->SetActive(false);
    auto* profile = obj->AddComponent<ValueTraveller>();
    profile->SetAllAccelerations(6);
    profile->maxVelocity = 4;
    auto* flyer = obj->AddComponent<ValueTraveller3D>();
    obj->SetActive(true);
    ASSERT_EQ(flyer->speed.Get(), profile) << "found as the object woke";

    flyer->SetTargetValue({0, 0, 0.000005f});
    EXPECT_EQ(flyer->vel, Vector3::Zero()) << "a target within reach stops it";
    flyer->SetTargetValue({3, 4, 0});
    // The way (3, 4, 0) has length 5, so its direction is (0.6, 0.8, 0). A velocity of zero has no
    // direction to steer from, hence the small start along this one.
    EXPECT_NEAR(flyer->vel.x, 0.6f * ValueTraveller3D::MIN_VEL, 1e-9f) << "a standing traveller gets its heading";
    EXPECT_NEAR(flyer->vel.y, 0.8f * ValueTraveller3D::MIN_VEL, 1e-9f);

    float fastest = 0;
    for (int i = 0; i < 400; ++i) {
        fx.Frames();
        fastest = std::max(fastest, flyer->vel.Magnitude());
    }
    // Steering only brings it close, unlike the exact landing in one dimension, so a small
    // distance is accepted.
    EXPECT_LT(flyer->DistanceToTarget(), 0.05f);
    EXPECT_LE(fastest, 4.0f + 1e-4f) << "the companion's speed limit holds";
    EXPECT_LT(Vector3::Distance(obj->transform()->position(), flyer->value), 1e-6f) << "it places its object";

    // The companion's value is the distance left, which shrinks to 0, so its speed is negative on
    // the way. ScaleSpeed takes per cent: 50 turns -3 into -1.5.
    profile->vel = -3;
    flyer->ScaleSpeed(50);
    EXPECT_DOUBLE_EQ(profile->vel, -1.5);
    flyer->SetValue({1, 1, 1});
    EXPECT_EQ(flyer->targetValue, Vector3(1, 1, 1));
    EXPECT_EQ(flyer->vel, Vector3::Zero());
    EXPECT_EQ(profile->targetValue, 0);
}

// The steering blend grows with the angle between the velocity and the way to the target: velocityLerpMin
// when it already points there, velocityLerpMax when it points directly away.
TEST_F(Travellers, TheSteeringBlendRunsFromItsMinimumStraightOnToItsMaximumTurnedAway) {
    struct Case {
        const char* name;
        Vector3 vel;
        float expectedX;
    };
    // The companion closes the distance at 2 a second, so the wanted velocity is (2, 0, 0).
    for (const Case& c :
         {Case{"straight on", {1, 0, 0}, 1 + (2 - 1) * 0.1f}, Case{"turned away", {-2, 0, 0}, -2 + (2 + 2) * 0.5f}}) {
        GameObject* obj = GameObject::Create("flyer");
        obj->SetActive(false);
        auto* profile = obj->AddComponent<ValueTraveller>();
        auto* flyer = obj->AddComponent<ValueTraveller3D>();
        flyer->velocityLerpMin = 0.1f;
        flyer->velocityLerpMax = 0.5f;
        obj->SetActive(true);
        flyer->targetValue = {10, 0, 0};
        flyer->vel = c.vel;
        profile->value = 10; // the distance it has yet to close
        profile->vel = -2;
        // A step of no length moves nothing, so only the blend shows: 1 + 1 x 0.1 = 1.1 straight
        // on, and -2 + 4 x 0.5 = 0 turned away.
        flyer->Step(0);
        EXPECT_NEAR(flyer->vel.x, c.expectedX, 1e-5f) << c.name;
    }
}

TEST_F(Travellers, ATravellerWithoutItsCompanionStandsStillAndSaysSoOnce) {
    auto* flyer = Add<ValueTraveller3D>("alone");
    flyer->SetTargetValue({5, 0, 0});
    fx.Frames(30);
    EXPECT_EQ(flyer->value, Vector3::Zero());
    // Thirty frames pass without a companion, but the warning may appear only once.
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(Travellers, TheOlderTravellerClosesInAndKeepsItsSpeedAcrossAJump) {
    auto* old = Add<ValueTraveller3DOld>("old");
    old->SetAllAccelerations(4);
    old->velocityLerp = 0.3f;
    old->SetTargetValue({2, 0, -1});
    // The nearest approach is tracked because this traveller need not be at rest on its target
    // when the frames end.
    float closest = old->DistanceToTarget();
    for (int i = 0; i < 300; ++i) {
        fx.Frames();
        closest = std::min(closest, old->DistanceToTarget());
    }
    EXPECT_LT(closest, 0.1f);
    EXPECT_LT(Vector3::Distance(old->transform()->position(), old->value), 1e-6f);

    // All three speeds are made non-zero first, so the checks can tell which of them the jump
    // clears: only vel.
    old->speed = 1.5f;
    old->vel3D = {0.5f, 0, 0};
    old->vel = 2;
    old->SetValue({-1, -1, -1});
    EXPECT_EQ(old->value, Vector3(-1, -1, -1));
    EXPECT_EQ(old->targetValue, old->value);
    EXPECT_EQ(old->vel, 0);
    EXPECT_EQ(old->speed, 1.5f);
    EXPECT_EQ(old->vel3D, Vector3(0.5f, 0, 0));
}

} // namespace
