// The effect pool with the game's spark, and when an effect counts as finished.
#include <gtest/gtest.h>

#include <vector>

#include "EffectsWorld.h"
#include "effects/VFXController.h"
#include "effects/VFXManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"

using engine::Quaternion;
using engine::Vector3;
using eVFXName = VFXManager::eVFXName;

namespace {

// Builds the effect manager from the game's own template and keeps its four sparks in creation
// order. The tests rely on that order to say which spark a request must take.
class SparkPool : public ::testing::Test {
protected:
    // Each ASSERT leaves SetUp at once, so a missing template or manager is reported instead of
    // being dereferenced further down.
    void SetUp() override {
        auto asset = engine::Template::Load("effects/VFX");
        ASSERT_TRUE(asset);
        ASSERT_TRUE(engine::Instantiate(*asset));
        manager = VFXManager::sInst;
        ASSERT_TRUE(manager);
        // Plain pointers are enough here, since the pool hands the same four objects out again and
        // again and the tests never destroy one.
        for (const auto& ref : manager->instances[eVFXName::EVFX_SPARK_N]) sparks.push_back(ref.Get());
        ASSERT_EQ(sparks.size(), 4u);
    }

    // The x coordinate marks the request, so a spark's position later tells which call it
    // answered.
    void Play(float x) { manager->PlayVFX(eVFXName::EVFX_SPARK_N, {x, 1, 0}, Quaternion::Identity()); }
    // Looks at the hierarchy and not at the spark's own flag: an idle spark is a child of the
    // switched-off holder, and that alone makes it inactive.
    int Playing() const {
        int n = 0;
        for (VFXController* s : sparks) n += s->gameObject()->activeInHierarchy() ? 1 : 0;
        return n;
    }
    // Frames until the spark is back in the pool; false when it stayed out for five seconds of frames.
    bool UntilIdle(VFXController* spark) {
        // The loop stops as soon as the spark is idle, so no more time passes than needed and the
        // other sparks may still be playing. An idle spark returns true without running a frame.
        for (int i = 0; i < 300 && spark->gameObject()->activeInHierarchy(); ++i) w.Frames();
        return !spark->gameObject()->activeInHierarchy();
    }

    EffectsWorld w;
    VFXManager* manager = nullptr;
    std::vector<VFXController*> sparks;
};

// Nothing has been played yet, so this is the state that waking the manager leaves behind.
TEST_F(SparkPool, IsMadeOnceInASwitchedOffHolder) {
    engine::GameObject* pool = manager->pool.Get();
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->name(), "VFX_InactivePool");
    EXPECT_FALSE(pool->activeSelf());
    EXPECT_EQ(pool->transform()->parent(), nullptr);
    for (VFXController* s : sparks) EXPECT_EQ(s->transform()->parent(), pool->transform());
    EXPECT_EQ(Playing(), 0);
}

TEST_F(SparkPool, AFifthRequestIsDroppedAndAFreedInstanceIsReused) {
    Play(0);
    // The head start makes the first spark end 0.2 s before the others. Without it all four could
    // finish together, and the count of three below would fail.
    w.Seconds(0.2f);
    Play(1);
    Play(2);
    Play(3);
    EXPECT_EQ(Playing(), 4);
    EXPECT_EQ(sparks[0]->transform()->parent(), nullptr); // a playing spark stands at the scene root
    EXPECT_EQ(sparks[3]->transform()->position(), Vector3(3, 1, 0));
    Play(4); // every instance busy: nothing plays, nothing moves
    EXPECT_EQ(Playing(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(sparks[i]->transform()->position().x, static_cast<float>(i));

    // The first one finishes while the later three still play; the next request takes it.
    ASSERT_TRUE(UntilIdle(sparks[0]));
    EXPECT_EQ(sparks[0]->transform()->parent(), manager->pool->transform());
    EXPECT_EQ(Playing(), 3);
    Play(5);
    EXPECT_TRUE(sparks[0]->gameObject()->activeInHierarchy());
    EXPECT_EQ(sparks[0]->transform()->position(), Vector3(5, 1, 0));
    EXPECT_EQ(Playing(), 4);

    for (VFXController* s : sparks) EXPECT_TRUE(UntilIdle(s));
    // Six calls to Play, the dropped fifth one included: the counter records requests and not
    // effects shown.
    EXPECT_EQ(manager->requestCount, 6);
}

// Two sparks have been used and returned while two were never used. Taking turns would pick the
// third, but the search starts from the front each time and finds the first.
TEST_F(SparkPool, TheFirstIdleInstanceInCreationOrderPlays) {
    Play(0);
    Play(1);
    ASSERT_TRUE(UntilIdle(sparks[0]));
    ASSERT_TRUE(UntilIdle(sparks[1]));
    Play(7);
    EXPECT_TRUE(sparks[0]->gameObject()->activeInHierarchy());
    EXPECT_FALSE(sparks[1]->gameObject()->activeInHierarchy());
}

TEST_F(SparkPool, PausedSparksStayOutOfThePoolUntilPlayResumes) {
    Play(0);
    w.Frames();
    // With the scale at 0 the effects' time stands still. The 300 frames below are as many as
    // UntilIdle grants a running spark, so any that ignored the pause would be back by then. The
    // second spark is requested during the pause and must wait as well.
    ASSERT_TRUE(engine::Time::SetTimeScale(0));
    Play(1);
    w.Frames(300);
    EXPECT_EQ(Playing(), 2);
    // The scale has to be back at 1 before UntilIdle, or its frames would run out with both sparks
    // still playing.
    ASSERT_TRUE(engine::Time::SetTimeScale(1));
    EXPECT_TRUE(UntilIdle(sparks[0]));
    EXPECT_TRUE(UntilIdle(sparks[1]));
}

TEST_F(SparkPool, AStartedSparkFacesTheWayItWasTurned) {
    // A turn of -90 degrees about z carries up (0, 1, 0) to (1, 0, 0), which the rotated vector
    // below must match.
    const Quaternion east = Quaternion::AngleAxis(-90, Vector3(0, 0, 1));
    manager->PlayVFX(eVFXName::EVFX_SPARK_N, {0, 0, 0}, east);
    const Vector3 up = sparks[0]->transform()->rotation() * Vector3(0, 1, 0);
    EXPECT_NEAR(up.x, 1, 1e-5f);
    EXPECT_NEAR(up.y, 0, 1e-5f);
}

TEST(VFXManager, AMissingTemplateIsReportedAndThatEffectNeverPlays) {
    EffectsWorld w;
    engine::GameObject* obj = engine::GameObject::Create("VFX");
    // The list has to be in place before the manager wakes, because waking is when it loads the
    // templates and reports the missing one.
    obj->SetActive(false);
    auto* manager = obj->AddComponent<VFXManager>();
    manager->VFXList = {{eVFXName::EVFX_SPARK_N, "effects/NoSuchEffect", 4}};
    obj->SetActive(true);
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "effects/NoSuchEffect"));
    // The effect has no instances, so the call finds nothing to play, yet the request is still
    // counted.
    manager->PlayVFX(eVFXName::EVFX_SPARK_N, {}, Quaternion::Identity());
    EXPECT_EQ(manager->requestCount, 1);
}

TEST(VFXManager, ReadsItsListFromSceneFilesAndRefusesABadEntry) {
    EffectsWorld w;
    // Three ways to be wrong: a negative count, an unknown key in place of vfxTemplate, and an
    // array where an object belongs. One bad entry rejects the whole template, so Parse returns
    // null.
    for (const char* bad : {R"([{"name": 0, "vfxTemplate": "effects/Spark", "maxCount": -1}])",
                            R"([{"name": 0, "template": "effects/Spark"}])", R"([["effects/Spark", 4]])"}) {
        SCOPED_TRACE(bad);
        // Emptied on each pass, so that an error left by the previous entry can't satisfy the
        // check for this one.
        w.log.Clear();
        auto asset = engine::Template::Parse(
            std::string(R"({"object": {"name": "V", "components": [{"type": "VFXManager", "VFXList": )") + bad + "}]}}",
            "t");
        EXPECT_EQ(asset, nullptr);
        EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "VFXList"));
    }
}

// A controller whose one state lasts a clip of half a second.
std::shared_ptr<const engine::AnimatorController> HalfSecond() {
    // Idle has no clip and is left only through the Start trigger, so reaching Run shows that the
    // effect really started its animator.
    return engine::AnimatorController::Parse(
        R"({"parameters": [{"name": "Start", "type": "trigger"}],
            "states": [{"name": "Idle"}, {"name": "Run", "clip": {"length": 0.5, "tracks": []}}],
            "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"trigger": "Start"}]}]})",
        "half second");
}

TEST(VFXController, FinishesWhenItsAnimationEndsAndItsParticlesAndTheirChildrenHaveDied) {
    EffectsWorld w;
    engine::GameObject* obj = engine::GameObject::Create("Effect");
    auto* vfx = obj->AddComponent<VFXController>();
    EXPECT_TRUE(vfx->IsFinished()); // neither: nothing to wait for

    auto* animator = obj->AddComponent<engine::Animator>();
    animator->SetController(HalfSecond());
    vfx->animator = animator;
    vfx->StartVFX({}, Quaternion::Identity());
    w.Frames();
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    EXPECT_FALSE(vfx->IsFinished());
    // Together with the frame already run this passes the end of the 0.5 s clip.
    w.Seconds(0.55f);
    EXPECT_TRUE(vfx->IsFinished());

    // Particles alone: a child system still alive keeps it going.
    vfx->animator = nullptr;
    // The parent emits for 0.1 s and its particles live 0.1 s, so it is dead by about 0.2 s. The
    // child's live for 1 s, so its last may go at about 1.1 s. The check at 0.5 s falls between
    // the two, and the one at 1.5 s after both.
    auto* parent = obj->AddComponent<engine::ParticleSystem>();
    parent->looping = false;
    parent->duration = 0.1f;
    parent->startLifetime = 0.1f;
    auto* child = engine::GameObject::Create("Child", obj->transform())->AddComponent<engine::ParticleSystem>();
    child->looping = false;
    child->duration = 0.1f;
    child->startLifetime = 1.0f;
    vfx->particles = parent;
    parent->Play();
    w.Seconds(0.5f);
    // Passing false asks about this one system without its children, which is how the test tells a
    // dead parent from a living child.
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(child->IsAlive(false));
    EXPECT_FALSE(vfx->IsFinished());
    w.Seconds(1.0f);
    EXPECT_TRUE(vfx->IsFinished());
}

} // namespace
