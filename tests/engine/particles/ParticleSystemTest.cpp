/*
 * Drives particle systems through emission, playback, motion and scene field reading, checking
 * counts, ages and positions against values worked out by hand. ParticleTest holds the World, and
 * its Make wakes a system already configured. Time then moves in two ways: Run and
 * ParticleSystems::Advance step the live systems together, as frames do, while Simulate steps a
 * chosen system directly.
 */
#include "engine/particles/ParticleSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/particles/ParticleSystems.h"
#include "engine/particles/RegisterParticleTypes.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class ParticleTest : public ::testing::Test {
protected:
    ParticleTest() {
        RegisterParticleTypes();
        world.CreateScene("Test");
    }

    // A system configured before it wakes, as a scene load would; not playing on its own unless asked.
    ParticleSystem* Make(const std::function<void(ParticleSystem&)>& configure = {}, GameObject* parent = nullptr) {
        GameObject* obj = GameObject::Create("Sparks", parent ? parent->transform() : nullptr);
        // Switched off before the component is added, so that waking waits for SetActive(true)
        // below; playOnAwake is acted on then, with the values configure has set.
        obj->SetActive(false);
        auto* ps = obj->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->randomSeed = 7;
        ps->shapeRadius = 0;
        if (configure) configure(*ps);
        obj->SetActive(true);
        return ps;
    }

    // Frames of dt seconds, scaled and unscaled alike.
    static void Run(float seconds, float dt = 0.02f) {
        // The 1e-4 slack keeps rounding in t from adding a frame: 0.3 s is 15 frames of 0.02. A
        // time that is no multiple of dt is rounded up, so 0.25 s runs 13 frames, 0.26 s.
        for (float t = 0; t < seconds - 1e-4f; t += dt) ParticleSystems::Advance(dt, dt);
    }

    World world;
};

struct LifeCase {
    const char* name;
    float rate;
    std::vector<ParticleBurst> bursts;
    float lifetime;
    float aliveAt; // seconds after Play, duration 1, not looping
    float deadAt;
};

class ParticleLife : public ParticleTest, public ::testing::WithParamInterface<LifeCase> {};

// A system is alive while its run lasts or a particle lives, and the rows bracket the end of that
// closely. At rate 10 and lifetime 2, the last particle is born at about 1 s and gone by about 3
// s. The burst dies at 0.5 + 0.75 = 1.25 s. With nothing emitted, the run of 1 s alone decides.
TEST_P(ParticleLife, AliveUntilTheRunHasEndedAndTheLastParticleDied) {
    const LifeCase& c = GetParam();
    ParticleSystem* ps = Make([&](ParticleSystem& p) {
        p.duration = 1;
        p.looping = false;
        p.emissionRateOverTime = c.rate;
        p.bursts = c.bursts;
        p.startLifetime = c.lifetime;
    });
    EXPECT_FALSE(ps->IsAlive());
    ps->Play();
    Run(c.aliveAt);
    EXPECT_TRUE(ps->IsAlive());
    Run(c.deadAt - c.aliveAt);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Lives, ParticleLife,
                         ::testing::Values(LifeCase{"RateParticlesOutliveTheRun", 10, {}, 2.0f, 2.9f, 3.1f},
                                           LifeCase{"BurstMidRun", 0, {{0.5f, 5}}, 0.75f, 1.2f, 1.3f},
                                           LifeCase{"NothingEmittedLastsTheRun", 0, {}, 1.0f, 0.9f, 1.06f}),
                         [](const ::testing::TestParamInfo<LifeCase>& info) { return std::string(info.param.name); });

// At 100 a second, 0.3 s gives 30 particles, none yet 0.5 s old. Another 0.3 s after Stop, those
// born in the first 0.1 s have died and about 20 remain. The last dies by 0.8 s; the third Run
// ends at 0.86 s.
TEST_F(ParticleTest, StopEndsEmissionAndLiveParticlesFinishTheirLives) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.emissionRateOverTime = 100;
        p.startLifetime = 0.5f;
    });
    ps->Play();
    Run(0.3f);
    const int before = ps->ParticleCount();
    EXPECT_NEAR(before, 30, 1);
    ps->Stop();
    Run(0.3f);
    EXPECT_LT(ps->ParticleCount(), before); // no new ones; the first have died
    EXPECT_TRUE(ps->IsAlive());
    Run(0.25f);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play(); // plays again from the beginning of its run
    Run(0.1f);
    EXPECT_NEAR(ps->ParticleCount(), 10, 1);
}

// Play reaches child systems unless passed false. Both systems stop emitting at 0.5 s: the
// parent's particles are gone by 0.7 s, while the child's live until about 1.5 s, which the last
// Run passes at 1.6 s.
TEST_F(ParticleTest, ChildrenPlayStopAndCountForAliveness) {
    ParticleSystem* parent = Make([](ParticleSystem& p) {
        p.emissionRateOverTime = 50;
        p.startLifetime = 0.2f;
    });
    ParticleSystem* child = Make(
        [](ParticleSystem& p) {
            p.emissionRateOverTime = 50;
            p.startLifetime = 1.0f;
        },
        parent->gameObject());
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    Run(0.5f);
    parent->Stop();
    EXPECT_FALSE(child->IsPlaying());
    Run(0.3f);
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true)); // the child's particles still fly
    Run(0.8f);
    EXPECT_FALSE(parent->IsAlive(true));

    parent->Play(false);
    EXPECT_FALSE(child->IsPlaying());
}

TEST_F(ParticleTest, EmissionRateIsReadAndSetWithoutTouchingTheRest) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.emissionRateOverTime = 4;
        p.bursts = {{0.0f, 3}};
        p.startLifetime = 10;
    });
    EXPECT_EQ(ps->GetEmissionRate(), 4.0f);
    EXPECT_TRUE(ps->SetEmissionRate(20));
    EXPECT_EQ(ps->GetEmissionRate(), 20.0f);
    {
        LogCapture log;
        EXPECT_FALSE(ps->SetEmissionRate(-1));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    EXPECT_EQ(ps->GetEmissionRate(), 20.0f);
    ASSERT_EQ(ps->bursts.size(), 1u);
    ps->Play();
    Run(0.5f);
    // Three from the burst at time 0 and 20 x 0.5 = 10 from the new rate; the lifetime of 10 s
    // keeps them all in the count.
    EXPECT_EQ(ps->ParticleCount(), 3 + 10);
}

// The count emitted over a time does not depend on how it is cut into frames.
TEST_F(ParticleTest, EmissionDoesNotDependOnTheFrameRate) {
    auto config = [](ParticleSystem& p) {
        p.emissionRateOverTime = 37;
        p.startLifetime = 10;
    };
    ParticleSystem* fine = Make(config);
    ParticleSystem* coarse = Make(config);
    fine->Play();
    coarse->Play();
    // With both flags false the steps add up to 1 s instead of starting again. A step of 0.005 s
    // is due 0.185 of a particle and one of 0.25 s is due 9.25, so the fraction must carry over:
    // dropping it would give 0 and 36.
    for (int i = 0; i < 200; ++i) fine->Simulate(0.005f, false, false);
    for (int i = 0; i < 4; ++i) coarse->Simulate(0.25f, false, false);
    EXPECT_EQ(fine->ParticleCount(), 37);
    EXPECT_EQ(coarse->ParticleCount(), 37);
}

// With no gravity and no radius each particle is as far out as its speed times its age, however long
// the simulated step was.
TEST_F(ParticleTest, SimulateRestartsAndAdvancesParticlesAsFramesWould) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.emissionRateOverTime = 10;
        p.startSpeed = 2;
        p.startLifetime = 5;
        p.startRotation = 0.75f;
    });
    ps->Simulate(1.5f);
    EXPECT_TRUE(ps->IsPlaying());
    ASSERT_EQ(ps->ParticleCount(), 15);
    float oldest = 0;
    for (const Particle& p : ps->Particles()) {
        EXPECT_NEAR(p.position.Magnitude(), 2.0f * p.age, 1e-4f);
        EXPECT_EQ(p.rotation, 0.75f);
        oldest = std::max(oldest, p.age);
    }
    // The first particle comes 0.1 s in, so at 1.5 s it is about 1.4 s old. The slack is half the
    // gap between births.
    EXPECT_NEAR(oldest, 1.4f, 0.051f);

    // Starts the run again: 0.5 s gives 5, where carrying on would give 20.
    ps->Simulate(0.5f, true, true);
    EXPECT_EQ(ps->ParticleCount(), 5);
}

TEST_F(ParticleTest, UnscaledSystemsMoveWhileTheGameIsPaused) {
    ParticleSystem* scaled = Make([](ParticleSystem& p) { p.emissionRateOverTime = 10; });
    ParticleSystem* unscaled = Make([](ParticleSystem& p) {
        p.emissionRateOverTime = 10;
        p.useUnscaledTime = true;
    });
    scaled->Play();
    unscaled->Play();
    // A scaled step of 0 is the pause; 10 a second over 0.5 s of real time gives the unscaled
    // system 5.
    ParticleSystems::Advance(0.0f, 0.5f);
    EXPECT_EQ(scaled->ParticleCount(), 0);
    EXPECT_EQ(unscaled->ParticleCount(), 5);
}

TEST_F(ParticleTest, SameSeedReplaysTheSameParticles) {
    auto config = [](ParticleSystem& p) {
        p.shape = ParticleShape::Sphere;
        p.shapeRadius = 0.5f;
        p.emissionRateOverTime = 20;
        p.gravityModifier = 1;
    };
    ParticleSystem* a = Make(config);
    ParticleSystem* b = Make(config);
    ParticleSystem* other = Make([&](ParticleSystem& p) {
        config(p);
        p.randomSeed = 8;
    });
    for (ParticleSystem* ps : {a, b, other}) ps->Simulate(1.0f);
    ASSERT_EQ(a->ParticleCount(), b->ParticleCount());
    ASSERT_EQ(a->ParticleCount(), other->ParticleCount());
    bool differs = false;
    for (int i = 0; i < a->ParticleCount(); ++i) {
        EXPECT_EQ(a->Particles()[i].position, b->Particles()[i].position);
        differs = differs || !(a->Particles()[i].position == other->Particles()[i].position);
    }
    EXPECT_TRUE(differs);
}

TEST_F(ParticleTest, ConeKeepsDirectionsWithinItsAngle) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.shapeAngle = 30;
        p.emissionRateOverTime = 200;
    });
    ps->Simulate(1.0f);
    ASSERT_GT(ps->ParticleCount(), 100);
    // The cone opens along +y, so a direction's y part is the cosine of its angle to the axis,
    // which must be at least cos 30, about 0.866.
    for (const Particle& p : ps->Particles())
        EXPECT_GE(p.velocity.Normalized().y, std::cos(30.0f * 3.14159265f / 180.0f) - 1e-4f);
}

TEST_F(ParticleTest, ArrayIsFixedAtMaxParticlesAndExtraParticlesAreDropped) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.emissionRateOverTime = 1000;
        p.maxParticles = 5;
    });
    ps->Play();
    Run(0.1f);
    // Taken once the system is full, as 0.1 s at 1000 a second is due 100 particles for 5 places;
    // the same address later shows that the array was not reallocated.
    const Particle* storage = ps->Particles().data();
    Run(1.0f);
    EXPECT_EQ(ps->ParticleCount(), 5);
    EXPECT_EQ(ps->Particles().data(), storage);

    LogCapture log;
    ParticleSystem* bad = Make([](ParticleSystem& p) { p.maxParticles = -3; });
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    bad->Simulate(1.0f);
    EXPECT_EQ(bad->ParticleCount(), 0);
}

// After 1 s of a 2 s life the curve gives 0.5, so size is 3 x 0.5 = 1.5. The over-life colour
// multiplies the start colour: green stays 0.5, where blending towards the end colour would give
// 0.75. Gravity of 2 x 9.81 gives a speed of 19.62 and a fall of 9.81; stepping speed first and
// then position in frames of 0.02 s would miss that by about 0.2, far outside the slack.
TEST_F(ParticleTest, SizeAndColourFollowTheParticlesLife) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.emissionRateOverTime = 0;
        p.bursts = {{0.0f, 1}};
        p.startLifetime = 2;
        p.startSize = 3;
        p.startColor = Color(1, 0.5f, 0, 1);
        p.sizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0);
        p.colorOverLifetimeEnd = Color(1, 1, 1, 0);
        p.gravityModifier = 2;
        p.startSpeed = 0;
    });
    ps->Simulate(1.0f);
    ASSERT_EQ(ps->ParticleCount(), 1);
    const Particle& p = ps->Particles()[0];
    EXPECT_NEAR(p.size, 1.5f, 1e-4f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-6f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, -2 * 9.81f, 1e-3f);
    EXPECT_NEAR(p.position.y, -0.5f * 2 * 9.81f, 1e-3f);
}

TEST_F(ParticleTest, DeactivationClearsAndActivationReplaysWhenSetToPlayOnAwake) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.playOnAwake = true;
        p.emissionRateOverTime = 10;
    });
    EXPECT_TRUE(ps->IsPlaying());
    Run(0.5f);
    EXPECT_GT(ps->ParticleCount(), 0);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    ps->Play(); // an inactive system cannot play
    EXPECT_FALSE(ps->IsPlaying());
    ps->gameObject()->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ParticleSystems::LiveCount(), 1);
    Destroy(ps->gameObject());
    world.EndOfFrame();
    EXPECT_EQ(ParticleSystems::LiveCount(), 0);
}

// A stand-in for the scene loader's side of field reading.
struct NoReferences : FieldReader {
    void ResolveLater(std::string, std::function<bool(GameObject*)>) override {}
};

TEST_F(ParticleTest, SceneFieldsAreDeclaredAndBurstsAreChecked) {
    const TypeInfo* type = TypeRegistry::Find("ParticleSystem");
    ASSERT_NE(type, nullptr);
    for (const char* name : {"duration", "looping", "playOnAwake", "startLifetime", "startSpeed", "startSize",
                             "startRotation", "startColor", "emissionRateOverTime", "maxParticles", "useUnscaledTime"})
        EXPECT_NE(type->FindField(name), nullptr) << name;
    EXPECT_NE(type->FindMethod("Play"), nullptr);

    ParticleSystem* ps = Make();
    NoReferences reader;
    const FieldInfo* bursts = type->FindField("bursts");
    ASSERT_NE(bursts, nullptr);
    // A burst may be written as a [time, count] pair or as an object with those names, even mixed
    // in one list.
    ASSERT_TRUE(bursts->read(*ps, nlohmann::json::parse(R"([[0.5, 3], {"time": 1, "count": 2}])"), reader));
    ASSERT_EQ(ps->bursts.size(), 2u);
    EXPECT_EQ(ps->bursts[1].time, 1.0f);
    EXPECT_EQ(ps->bursts[1].count, 2);
    // A count below zero fails the read, with the reason left in reader.error.
    EXPECT_FALSE(bursts->read(*ps, nlohmann::json::parse(R"([[0.5, -3]])"), reader));
    EXPECT_NE(reader.error.find("burst"), std::string::npos);
}

} // namespace
