// The animation helpers: the curve player's passes, ends and limits, the clip events' receiver, and an
// explosion's clip buzzing the phone through the shipped bomb.
#include <gtest/gtest.h>

#include "EffectsWorld.h"
#include "app/LevelView.h"
#include "core/Vibration.h"
#include "effects/AnimationHelpers.h"
#include "effects/AnimatorKeepState.h"
#include "effects/LinearAnimator.h"
#include "engine/anim/Animator.h"
#include "engine/device/Vibrator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/World.h"
#include "puzzle/Tile.h"
#include "puzzle/TileLevel.h"
#include "ui/AlphaAccessor.h"
#include "ui/RegisterUIScreenTypes.h"

using engine::GameObject;
using Axis = LinearAnimator::eAnimateAxis;

namespace {

// Each test gets a fresh EffectsWorld, which supplies the stepping by frames or seconds and the
// log the tests search.
struct Helpers : ::testing::Test {
    EffectsWorld fx;
    // The curve player finds the accessor by its registered name and fades through its hook.
    Helpers() { RegisterUIScreenTypes(); }
    // A curve player on an inactive object, so its sets are in place before it starts.
    LinearAnimator* Player(GameObject*& obj) {
        obj = GameObject::Create("animated");
        obj->SetActive(false);
        auto* player = obj->AddComponent<LinearAnimator>();
        // Set 0 rises from 0 to 2. Set 1 falls from 1.5 to -0.2, outside the range of an alpha at
        // both ends, which lets one curve test both limits.
        player->animatorSets = {{engine::AnimationCurve({{0, 0}, {1, 2}}), 1.0f},
                                {engine::AnimationCurve({{0, 1.5f}, {1, -0.2f}}), 1.0f}};
        obj->SetActive(true);
        return player;
    }
};

TEST_F(Helpers, APassShowsItsCurvesEndAndIsGoneAfterThatFrame) {
    GameObject* obj;
    LinearAnimator* player = Player(obj);
    player->StartAnimator(0, Axis::eAA_X, 1.0f, false);
    player->StartAnimator(0, Axis::eAA_SCALE, 0.5f, false);
    EXPECT_EQ(player->AnimationsActive(), 2);
    // 0.55 s is past the half-second scale pass but not the one-second X pass, so exactly one
    // remains. The further 0.5 s brings the total to 1.05 s and ends that too.
    fx.Seconds(0.55f);
    EXPECT_EQ(player->AnimationsActive(), 1) << "the half-second pass has ended";
    EXPECT_FLOAT_EQ(obj->transform()->localScale().x, 2.0f);
    fx.Seconds(0.5f);
    EXPECT_EQ(player->AnimationsActive(), 0);
    EXPECT_FLOAT_EQ(obj->transform()->localPosition().x, 2.0f) << "the curve's value at time 1";
    player->StartAnimator(0, Axis::eAA_X, 1.0f, true);
    // Finish takes the set's index. The pass is shown at its end by the next frame: the curve's 2,
    // negated by the flip, gives -2.
    player->Finish(0);
    fx.Frames(1);
    EXPECT_FLOAT_EQ(obj->transform()->localPosition().x, -2.0f) << "finished at once, flipped";
    player->Finish(7); // no such set running: nothing changes
    EXPECT_EQ(player->AnimationsActive(), 0);
}

TEST_F(Helpers, LoopingPassesWrapAndFinishRestartsThem) {
    GameObject* obj;
    LinearAnimator* player = Player(obj);
    // Pushed straight into the list because the pass has to loop, which the StartAnimator calls
    // here do not ask for.
    player->animList.push_back({0, Axis::eAA_X, 1.0f, false, true, 0});
    fx.Seconds(1.25f);
    EXPECT_EQ(player->AnimationsActive(), 1);
    EXPECT_NEAR(player->animList[0].__time, 0.25f, 0.02f) << "a quarter into its second pass";
    EXPECT_LT(obj->transform()->localPosition().x, 1.0f);
    // A looping pass is not removed by Finish; its time goes back to the start and it still counts
    // as active.
    player->Finish(0);
    fx.Frames(1);
    EXPECT_LT(player->animList[0].__time, 0.1f);
    EXPECT_EQ(player->AnimationsActive(), 1);
}

TEST_F(Helpers, AlphaIsHeldToZeroToOneAndNeedsAnAccessor) {
    GameObject* obj;
    LinearAnimator* player = Player(obj);
    player->StartAnimator(1, Axis::eAA_ALPHA, 1.0f, false);
    fx.Frames(2);
    EXPECT_TRUE(fx.log.Contains(engine::LogLevel::Error, "Need an AlphaAccessor on this object: animated"));
    obj->AddComponent<engine::SpriteRenderer>();
    auto* alpha = obj->AddComponent<AlphaAccessor>();
    // Drops the pass left from the missing-accessor check, so that only the new one drives the
    // alpha.
    player->animList.clear();
    // At 100 s long, the pass has hardly moved after one frame, so the curve is still near 1.5 and
    // must be held to 1.
    player->StartAnimator(1, Axis::eAA_ALPHA, 100.0f, false); // starts at 1.5
    fx.Frames(1);
    EXPECT_FLOAT_EQ(alpha->alpha(), 1.0f);
    player->animList.clear();
    player->StartAnimator(1, Axis::eAA_ALPHA, 0.5f, false);
    fx.Seconds(0.6f);
    EXPECT_FLOAT_EQ(alpha->alpha(), 0.0f) << "-0.2 at its end";
}

TEST_F(Helpers, BadIndicesAndZeroDurationsAreHandled) {
    GameObject* obj;
    LinearAnimator* player = Player(obj);
    // Only sets 0 and 1 exist. A bad index is logged and adds no pass.
    player->StartAnimator(5, Axis::eAA_X, 1.0f, false);
    EXPECT_EQ(player->AnimationsActive(), 0);
    EXPECT_TRUE(fx.log.Contains(engine::LogLevel::Error, "no animator set 5"));
    player->StartAnimator(0, Axis::eAA_X, 0.0f, false);
    fx.Frames(1);
    EXPECT_FLOAT_EQ(obj->transform()->localPosition().x, 2.0f) << "a pass of no length shows its end";
    EXPECT_EQ(player->AnimationsActive(), 0);

    auto* helpers = obj->AddComponent<AnimationHelpers>();
    // Clears the earlier errors, so the next check can only match what PlaySoundIndex logs.
    fx.log.Clear();
    helpers->PlaySoundIndex(3);
    EXPECT_TRUE(fx.log.Contains(engine::LogLevel::Error, "no sound 3 of 0"));
    helpers->StopParticles(); // no target: nothing stops, nothing breaks
    helpers->TriggerEventTarget();
    helpers->DisableSelf();
    EXPECT_FALSE(obj->activeSelf());
}

TEST_F(Helpers, AnimatorKeepStateKeepsTheStateWhileOff) {
    GameObject* obj = GameObject::Create("kept");
    // Both components are added while the object is off, so they are in place together when it is
    // switched on.
    obj->SetActive(false);
    auto* animator = obj->AddComponent<engine::Animator>();
    obj->AddComponent<AnimatorKeepState>();
    obj->SetActive(true);
    EXPECT_TRUE(animator->keepStateOnDisable);
}

TEST_F(Helpers, AnExplodingBombBuzzesThePhoneThroughItsClip) {
    // The record is static, so requests made by earlier tests are cleared before this one looks
    // for its own.
    engine::Vibrator::ClearRecord();
    std::string error;
    TileLevel* board = LevelView::Open("levels/mechanics/TL__Chain", error);
    ASSERT_NE(board, nullptr) << error;
    fx.Frames(2);
    GameObject* bomb = GameObject::Find("Bomb_2_0_0");
    ASSERT_NE(bomb, nullptr);
    bomb->GetComponent<Tile>()->SetBurning(true, false); // its fuse lit, as the candle would
    // Long enough for the fuse to burn down and the explosion's clip to reach its event.
    fx.Seconds(4.0f);
    bool buzzed = false;
    // One matching request is enough: a duration request whose pattern is the single value 250.
    // Other requests in the record do not matter.
    for (const auto& r : engine::Vibrator::Record())
        buzzed = buzzed ||
                 (r.kind == engine::Vibrator::Request::Kind::Duration && r.pattern == std::vector<std::int64_t>{250});
    EXPECT_TRUE(buzzed) << "the Exploded clip's Vibrate event reached the vibrator";
}

} // namespace
