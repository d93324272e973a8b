/*
 * Exercises single tweens from creation to completion: values, delays, loops, kills, links to
 * objects, handles and pool size. A tween is built by chaining settings onto a handle, and time
 * moves when Run or Tweens::Advance is called, so every expected value follows from the seconds
 * passed in. Tweens, capacity and fade hooks are static state; the fixture empties the pool around
 * each test, but the hooks have to be cleared by the test that sets them.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

using TweenTest = TweenFixture;

// From x 1 to 5 and y 0 to 2, half the time gives 3 and 1. The second Run goes 0.1 s past the end,
// so the value must stop on the target instead of overshooting, and the callback must already see
// it there.
TEST_F(TweenTest, LocalMoveEasesToItsEndAndCompletesAfterTheValueIsSet) {
    t()->SetLocalPosition({1, 0, 0});
    Vector3 seenAtCompletion;
    int completions = 0;
    Tween tw = Tweens::LocalMove(t(), {5, 2, 0}, 1.0f).SetEase(EaseType::Linear).OnComplete([&] {
        seenAtCompletion = t()->localPosition();
        ++completions;
    });
    Run(0.5f);
    EXPECT_NEAR(t()->localPosition().x, 3.0f, 1e-5f);
    EXPECT_NEAR(t()->localPosition().y, 1.0f, 1e-5f);
    EXPECT_TRUE(tw.IsActive());
    Run(0.6f);
    EXPECT_EQ(seenAtCompletion, Vector3(5, 2, 0));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tw.IsActive());
    // More time after the end must not complete the tween a second time.
    Run(1.0f);
    EXPECT_EQ(completions, 1);
}

// Three axis tweens on one object run side by side, each keeping the other axes it does not own;
// world moves go through the parent.
TEST_F(TweenTest, AxisMovesShareAnObjectAndWorldMovesGoThroughTheParent) {
    GameObject* board = GameObject::Create("Board");
    board->transform()->SetPosition({10, 0, 0});
    t()->SetParent(board->transform(), false);
    t()->SetPosition({25, 3, 0});
    Tweens::MoveX(t(), 12, 2.0f).SetDelay(1.0f).SetEase(EaseType::OutCubic);
    Tweens::MoveY(t(), -1, 2.0f).SetDelay(1.0f).SetEase(EaseType::InBack);
    Tweens::MoveZ(t(), 4, 2.0f).SetDelay(1.0f).SetEase(EaseType::Linear);
    // Covers the delay exactly, so the position can be compared without tolerance: no axis may
    // have moved yet.
    Run(1.0f);
    EXPECT_EQ(t()->position(), Vector3(25, 3, 0)); // still waiting
    Run(2.0f);
    EXPECT_NEAR(t()->position().x, 12.0f, 1e-5f);
    EXPECT_NEAR(t()->position().y, -1.0f, 1e-5f);
    EXPECT_NEAR(t()->position().z, 4.0f, 1e-5f);
    // The parent stands at x 10, so world 12 is local 2.
    EXPECT_NEAR(t()->localPosition().x, 2.0f, 1e-5f);

    // Local y starts at -1, where the world move left it, so half-way to 8 is 3.5. x has to stay
    // at 2, which shows that the y tween writes back the other axes as it finds them.
    Tweens::LocalMoveY(t(), 8, 1.0f).SetEase(EaseType::Linear);
    Tweens::LocalScale(t(), 1.5f, 1.0f).SetEase(EaseType::Linear);
    Run(0.5f);
    EXPECT_NEAR(t()->localPosition().x, 2.0f, 1e-5f);
    EXPECT_NEAR(t()->localPosition().y, 3.5f, 1e-5f);
    EXPECT_NEAR(t()->localScale().z, 1.25f, 1e-5f);
}

// The start is read when the delay is over, so a tween queued behind another move starts where the
// object then is.
TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    Tweens::LocalMoveX(t(), 10, 1.0f).SetDelay(0.5f).SetEase(EaseType::Linear);
    Run(0.3f);
    // Moves the object while the tween is still waiting. The delay ends at 0.5 s with x at 4, so
    // half-way to 10 is 7; a start read at creation would give 5.
    t()->SetLocalPosition({4, 0, 0});
    Run(0.2f);
    Run(0.5f);
    EXPECT_NEAR(t()->localPosition().x, 7.0f, 1e-5f);
}

// One row: how the loops are set, when to look, and what must be seen then.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float at; // seconds after the start, duration 1, linear 0 -> 10
    float expected;
    bool completed;
};

// TweenFixture already derives from the plain test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second test base.
class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAndCompletionFollowTheLoops) {
    const LoopCase& c = GetParam();
    // Lies outside the 0 to 10 range, so a setter that was never called cannot pass for a real
    // value.
    float value = -1;
    bool completed = false;
    Tweens::Value(0, 10, 1.0f, [&](float v) { value = v; })
        .SetEase(EaseType::Linear)
        .SetLoops(c.loops, c.type)
        .OnComplete([&] { completed = true; });
    Run(c.at, 0.25f);
    EXPECT_NEAR(value, c.expected, 1e-3f);
    EXPECT_EQ(completed, c.completed);
}

// Whole seconds give the loop and the rest gives the place in it. At 5.25 s a yoyo is in its sixth
// run, an odd number of turns, so it is a quarter of the way back from 10, at 7.5. An even yoyo
// count ends at the start value and an odd one at the end value. RestartDone goes past its 3 s and
// must hold 10 instead of wrapping round to 2.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoops,
    ::testing::Values(LoopCase{"OnceHalfway", 1, LoopType::Restart, 0.5f, 5, false},
                      LoopCase{"OnceDone", 1, LoopType::Restart, 1.0f, 10, true},
                      LoopCase{"ZeroCountsAsOnce", 0, LoopType::Restart, 1.0f, 10, true},
                      LoopCase{"RestartSecondLoop", 3, LoopType::Restart, 1.25f, 2.5f, false},
                      LoopCase{"RestartNotDoneBeforeLastLoop", 3, LoopType::Restart, 2.75f, 7.5f, false},
                      LoopCase{"RestartDone", 3, LoopType::Restart, 3.2f, 10, true},
                      LoopCase{"YoyoComesBack", 2, LoopType::Yoyo, 1.25f, 7.5f, false},
                      LoopCase{"YoyoEvenEndsAtStart", 2, LoopType::Yoyo, 2.0f, 0, true},
                      LoopCase{"YoyoOddEndsAtEnd", 3, LoopType::Yoyo, 3.0f, 10, true},
                      LoopCase{"EndlessYoyoNeverCompletes", -1, LoopType::Yoyo, 5.25f, 7.5f, false},
                      LoopCase{"EndlessRestart", -1, LoopType::Restart, 7.75f, 7.5f, false}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

// Callbacks run in the order the tweens were started; each may start and kill tweens.
TEST_F(TweenTest, CompletionsRunInStartOrderAndMayStartOrKillTweens) {
    std::vector<std::string> calls;
    // Captured by reference and assigned further down, so by the time A's callback runs it refers
    // to the third tween.
    Tween late;
    Tweens::Value(0, 1, 1.0f, [](float) {}).OnComplete([&] {
        calls.push_back("A");
        late.Kill(); // would have completed in this same pass
        Tweens::Value(0, 1, 0.0f, [](float) {}).OnComplete([&] { calls.push_back("started by A"); });
    });
    Tweens::Value(0, 1, 0.5f, [](float) {}).OnComplete([&] { calls.push_back("B"); });
    late = Tweens::Value(0, 1, 1.0f, [](float) {}).OnComplete([&] { calls.push_back("C"); });
    // One step finishes all three at once. B would have ended at 0.5 s but is still called after
    // A, since the order is that of starting. C is killed by A before its turn, so its callback is
    // skipped.
    Tweens::Advance(1.0f, 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
    Tweens::Advance(0.0f, 0.0f); // what a callback starts runs from the next pass
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "started by A"}));
    EXPECT_EQ(Tweens::ActiveTweens(), 0);
}

// The goal panel's pulse: grow, and when that completes shrink back on a second tween.
TEST_F(TweenTest, ChainedTweenStartsFromWhereTheFirstEnded) {
    Tweens::LocalScale(t(), 1.5f, 0.5f).SetEase(EaseType::InSine).OnComplete([this] {
        Tweens::LocalScale(t(), 1.0f, 1.0f).SetEase(EaseType::OutBounce);
    });
    // Ends the first tween exactly on 1.5, and its callback starts the shrink in that same pass.
    // The shrink has to take 1.5 as its start, so the scale is below that after the next half
    // second.
    Run(0.5f);
    EXPECT_EQ(t()->localScale(), Vector3(1.5f, 1.5f, 1.5f));
    Run(0.5f);
    EXPECT_LT(t()->localScale().x, 1.5f);
    // Brings the shrink's time to 1.1 s, enough for its full second.
    Run(0.6f);
    EXPECT_EQ(t()->localScale(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, KillLeavesTheValueAndSkipsTheCallbackUnlessAskedToComplete) {
    int completions = 0;
    Tween a = Tweens::LocalMoveX(t(), 10, 1.0f).SetEase(EaseType::Linear).OnComplete([&] { ++completions; });
    Run(0.5f);
    // Stops at 5, half-way, and the extra second that follows must neither move the object nor
    // call the callback.
    a.Kill();
    Run(1.0f);
    EXPECT_NEAR(t()->localPosition().x, 5.0f, 1e-5f);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(a.IsActive());

    // Three yoyo runs go out, back and out again, so completing lands on 4; with two it would land
    // back on 0.
    Tween b =
        Tweens::LocalMoveY(t(), 4, 1.0f).SetDelay(3.0f).SetLoops(3, LoopType::Yoyo).OnComplete([&] { ++completions; });
    b.Kill(true); // not even started: reads its start and jumps to the end of its last loop
    EXPECT_EQ(t()->localPosition().y, 4.0f);
    EXPECT_EQ(completions, 1);

    Tween c = Tweens::LocalMoveZ(t(), 3, 1.0f).SetLoops(-1).OnComplete([&] { ++completions; });
    Run(0.2f);
    c.Kill(true); // endless: finishes its forward run
    EXPECT_EQ(t()->localPosition().z, 3.0f);
    EXPECT_EQ(completions, 2);
}

// The kill has to find a moving tween, one still in its delay and a value tween tied to the object
// by LinkTo alone, which makes 3. Calling it again finds none. The other object's tween carries on
// and accounts for the single completion.
TEST_F(TweenTest, KillAllOfAnObjectStopsOnlyItsTweensWithoutCompletingThem) {
    GameObject* other = GameObject::Create("Other");
    int completions = 0;
    auto count = [&] { ++completions; };
    Tweens::MoveX(t(), 10, 1.0f).OnComplete(count);
    Tweens::LocalScale(t(), 2.0f, 1.0f).SetDelay(0.5f).OnComplete(count);
    Tweens::Value(0, 1, 1.0f, [](float) {}).LinkTo(obj).OnComplete(count);
    Tween kept = Tweens::MoveX(other->transform(), 10, 1.0f).OnComplete(count);
    Run(0.25f);
    // Compared exactly later on, since a killed tween must not write even once more.
    const float x = t()->position().x;
    EXPECT_EQ(Tweens::KillAll(obj), 3);
    EXPECT_EQ(Tweens::KillAll(obj), 0);
    Run(1.0f);
    EXPECT_EQ(t()->position().x, x);
    EXPECT_EQ(t()->localScale(), Vector3::One());
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(kept.IsActive());
    EXPECT_EQ(other->transform()->position().x, 10.0f);
}

// A tile destroyed mid-slide: its tween ends without completing and nothing touches freed memory.
TEST_F(TweenTest, DestroyedTargetEndsItsTweensQuietly) {
    int completions = 0;
    Tween move = Tweens::LocalMove(t(), {3, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Tween linked = Tweens::Value(0, 1, 1.0f, [&](float) {}).LinkTo(obj).OnComplete([&] { ++completions; });
    Run(0.3f);
    // The 5 s delay is longer than all the time run below, so this tween can end only because its
    // object is gone.
    Tween waiting = Tweens::LocalScale(t(), 2.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++completions; });
    Destroy(obj);
    world.EndOfFrame();
    waiting.Goto(0.5f); // before any advance has noticed: still nothing may touch the object
    // Asking for completion does not help a tween whose object is destroyed: the callback is still
    // skipped and the count stays 0.
    linked.Kill(true);
    Run(1.0f);
    EXPECT_FALSE(waiting.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::ActiveTweens(), 0);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    float scaled = 0, unscaled = 0;
    // The two tweens differ only in SetUpdate(true), which makes the second one follow the
    // unscaled time. With 0 scaled and 0.5 s unscaled passed in, the first stays at 0 and the
    // second reaches half-way.
    Tweens::Value(0, 1, 1.0f, [&](float v) { scaled = v; }).SetEase(EaseType::Linear);
    Tweens::Value(0, 1, 1.0f, [&](float v) { unscaled = v; }).SetEase(EaseType::Linear).SetUpdate(true);
    Tweens::Advance(0.0f, 0.5f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-6f);
}

// A swing that starts part-way, as objects placed side by side do so they are out of step.
TEST_F(TweenTest, GotoStartsAnEndlessSwingPartWay) {
    Tween swing = Tweens::LocalMoveX(t(), 2, 1.0f).SetEase(EaseType::Linear).SetLoops(-1, LoopType::Yoyo);
    // 1.5 s is one full run out to 2 and half a run back, which gives 1. The object is moved at
    // once, without waiting for an advance.
    swing.Goto(1.5f);
    EXPECT_NEAR(t()->localPosition().x, 1.0f, 1e-5f); // half-way back
    Run(0.25f);
    EXPECT_NEAR(t()->localPosition().x, 0.5f, 1e-5f);
    // The total is now 2.25 s: back at 0 at 2 s, then a quarter of the way out. The value matches
    // the previous check, but the direction is reversed.
    Run(0.5f);
    EXPECT_NEAR(t()->localPosition().x, 0.5f, 1e-5f); // turned at the start and heading out again
    EXPECT_TRUE(swing.IsActive());
}

TEST_F(TweenTest, StaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    Tween old = Tweens::LocalMoveX(t(), 1, 1.0f);
    old.Kill();
    Tween fresh = Tweens::LocalMoveX(t(), 8, 1.0f).SetEase(EaseType::Linear);
    // Any of these calls reaching the new tween would show: the delay would hold it back, and
    // Kill(true) would end it at once. Chaining on a dead handle is allowed and does nothing.
    old.SetDelay(5.0f).SetEase(EaseType::InExpo).Kill(true);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(old.IsActive());
    Run(1.0f);
    EXPECT_NEAR(t()->localPosition().x, 8.0f, 1e-5f);
}

// The pool must cope with a tween that goes away while its own setter is running, and with a new
// one started at that moment. Run makes four steps of 0.125 s, yet the setter is called once. The
// tween left at the end is the inner one, which lasts 1 s and is still running.
TEST_F(TweenTest, SetterMayKillItsOwnTween) {
    int calls = 0;
    Tween self;
    self = Tweens::Value(0, 1, 1.0f, [&](float) {
        ++calls;
        self.Kill();
        Tweens::Value(0, 1, 1.0f, [](float) {}); // may take the freed slot
    });
    Run(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(Tweens::ActiveTweens(), 1);
}

TEST_F(TweenTest, BadArgumentsAreLoggedAndNothingRuns) {
    LogCapture log;
    // Without a target or a setter there is nothing to play, so the handle comes back inactive and
    // each call logs one error.
    EXPECT_FALSE(Tweens::LocalMove(nullptr, {1, 1, 1}, 1.0f).IsActive());
    EXPECT_FALSE(Tweens::Value(0, 1, 1.0f, nullptr).IsActive());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);

    bool done = false;
    // These two mistakes are logged but do not stop the tween: a negative duration counts as 0,
    // and a null link leaves it playing. It therefore jumps to 4 and completes on the next
    // advance, even one of zero length.
    Tweens::LocalMoveX(t(), 4, -2.0f).OnComplete([&] { done = true; }).LinkTo(nullptr); // 0 seconds
    EXPECT_TRUE(log.Contains(LogLevel::Error, "duration"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "link"));
    Tweens::Advance(0.0f, 0.0f);
    EXPECT_TRUE(done);
    EXPECT_EQ(t()->localPosition().x, 4.0f);
}

TEST_F(TweenTest, CapacityIsSizedAtStartAndGrowsWhenNeeded) {
    ASSERT_TRUE(Tweens::SetCapacity(700, 50));
    EXPECT_GE(Tweens::TweenCapacity(), 700);
    EXPECT_GE(Tweens::SequenceCapacity(), 50);
    const int capacity = Tweens::TweenCapacity();
    std::vector<Tween> all;
    // Creates one more tween than fits, starting from the empty pool the fixture leaves. The pool
    // has to grow by one, and the handles handed out before it grew must stay valid.
    for (int i = 0; i <= capacity; ++i) all.push_back(Tweens::LocalMoveX(t(), 1, 1.0f));
    EXPECT_EQ(Tweens::TweenCapacity(), capacity + 1);
    EXPECT_EQ(Tweens::ActiveTweens(), capacity + 1);
    for (const Tween& tw : all) EXPECT_TRUE(tw.IsActive());

    LogCapture log;
    // A negative size is refused with one error.
    EXPECT_FALSE(Tweens::SetCapacity(-1, 0));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

// The UI module's hooks stand in: each object's alpha in a map, absent for an object with no visual.
std::map<const GameObject*, float> gAlpha;

TEST_F(TweenTest, FadesGoThroughTheHooksAndRefuseObjectsWithoutAVisual) {
    // An empty hook means there is nothing to fade with, so Fade returns an inactive handle and
    // says so in the log.
    Tweens::SetAlphaHook({});
    {
        LogCapture log;
        EXPECT_FALSE(Tweens::Fade(obj, 0.0f, 1.0f).IsActive());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "hook"));
    }
    Tweens::AlphaHook hook;
    // A hook answers false when the object has no entry. The comma expression copies the alpha out
    // and then yields true, so the copy happens just when an entry was found.
    hook.get = [](GameObject& o, float& a) {
        auto it = gAlpha.find(&o);
        return it != gAlpha.end() && ((a = it->second), true);
    };
    hook.set = [](GameObject& o, float a) {
        auto it = gAlpha.find(&o);
        return it != gAlpha.end() && ((it->second = a), true);
    };
    Tweens::SetAlphaHook(hook);
    Tweens::SetCanvasGroupHook(hook);
    gAlpha = {{obj, 1.0f}};

    // Fades from the 1.0 that the get hook reports to 0, so the set hook has stored 0.5 after half
    // the time.
    Tweens::Fade(obj, 0.0f, 1.0f).SetEase(EaseType::Linear);
    Run(0.5f);
    EXPECT_NEAR(gAlpha[obj], 0.5f, 1e-5f);

    // Has no entry in the map, so the hooks answer false for it. Run goes past the 0.2 s delay; by
    // then the tween must have ended, with an error that names the object.
    GameObject* bare = GameObject::Create("NoVisual");
    LogCapture log;
    Tween refused = Tweens::CanvasGroupFade(bare, 1.0f, 1.0f).SetDelay(0.2f);
    Run(0.3f);
    EXPECT_FALSE(refused.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoVisual"));
    // The hooks outlast the test object and the fixture clears tweens only, so they are emptied
    // here to keep them out of later tests.
    Tweens::SetAlphaHook({});
    Tweens::SetCanvasGroupHook({});
}

} // namespace
