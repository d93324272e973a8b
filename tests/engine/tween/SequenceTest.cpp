/*
 * Checks that a sequence plays tweens, pauses and callbacks at their places on one timeline. The
 * tests build a sequence by chaining, move time forward through Run or Tweens::Advance, then
 * compare object values and the list of callback names gathered so far. That list also proves the
 * order of calls, which most of these tests depend on. The tween pool is static, and the base
 * fixture empties it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

class SequenceTest : public TweenFixture {
protected:
    std::vector<std::string> calls;
    // Returns a callback that adds the given name to calls. It holds its own copy of the name but
    // points at the fixture, so it must not run after the test object is gone.
    auto Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

// move 0..1 s, grow joined with it 0..0.5 s, pause 0.5 s, a callback at 1.5 s, a second move after it.
TEST_F(SequenceTest, TimelinePlacesAppendJoinIntervalAndCallbacks) {
    Sequence seq = Tweens::CreateSequence()
                       .Append(Tweens::LocalMoveX(t(), 4, 1.0f).SetEase(EaseType::Linear).OnComplete(Note("moved")))
                       .Join(Tweens::LocalScale(t(), 2.0f, 0.5f).SetEase(EaseType::Linear).OnComplete(Note("grown")))
                       .AppendInterval(0.5f)
                       .AppendCallback(Note("callback"))
                       .Append(Tweens::LocalMoveX(t(), 0, 1.0f).SetEase(EaseType::Linear))
                       .InsertCallback(0.25f, Note("early"))
                       .OnComplete(Note("sequence"));
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    // "early" was added last but sits at 0.25 s, so it comes before "grown" at 0.5 s: time decides
    // the order, not the order of adding.
    Run(0.5f);
    EXPECT_NEAR(t()->localPosition().x, 2.0f, 1e-5f);
    EXPECT_EQ(t()->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "grown"}));
    Run(1.5f);
    EXPECT_NEAR(t()->localPosition().x, 2.0f, 1e-5f); // the second move started from 4 at 1.5 s
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "grown", "moved", "callback"}));
    Run(0.5f);
    EXPECT_EQ(t()->localPosition().x, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "grown", "moved", "callback", "sequence"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tweens::ActiveTweens(), 0);
}

// A tween's own delay and loops take their room on the timeline; Insert places by absolute time.
TEST_F(SequenceTest, InsertedAndDelayedTweensKeepTheirPlaces) {
    float a = 0, b = 0;
    Sequence seq = Tweens::CreateSequence()
                       .Append(Tweens::Value(0, 1, 0.5f, [&](float v) { a = v; })
                                   .SetEase(EaseType::Linear)
                                   .SetDelay(0.5f)
                                   .SetLoops(2, LoopType::Yoyo))
                       .Insert(2.0f, Tweens::Value(0, 1, 1.0f, [&](float v) { b = v; }).SetEase(EaseType::Linear))
                       .SetDelay(1.0f);
    // The first tween takes 0.5 s of delay plus two loops of 0.5 s, ending at 1.5 s; the inserted
    // one runs from 2 s to 3 s. The sequence's own 1 s delay is not part of the duration.
    EXPECT_FLOAT_EQ(seq.Duration(), 3.0f);
    Run(1.75f); // 0.75 s into the timeline: 0.25 s into the first loop
    EXPECT_NEAR(a, 0.5f, 1e-5f);
    EXPECT_EQ(b, 0.0f);
    // 3.5 s less the delay is 2.5 s on the timeline: the yoyo has returned to 0 and the inserted
    // tween is half-way.
    Run(1.75f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    EXPECT_TRUE(seq.IsActive());
}

TEST_F(SequenceTest, KillStopsWhereItIsOrCompletesEverythingInOrder) {
    Sequence stopped = Tweens::CreateSequence()
                           .Append(Tweens::LocalMoveX(t(), 4, 1.0f).SetEase(EaseType::Linear).OnComplete(Note("x")))
                           .OnComplete(Note("stopped"));
    Run(0.5f);
    // A plain Kill leaves x at 2 and skips the tween's callback as well as the sequence's.
    stopped.Kill();
    Run(1.0f);
    EXPECT_NEAR(t()->localPosition().x, 2.0f, 1e-5f);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Tweens::ActiveTweens(), 0);

    Sequence completed = Tweens::CreateSequence()
                             .Append(Tweens::LocalMoveY(t(), 3, 1.0f).OnComplete(Note("y")))
                             .AppendCallback(Note("between"))
                             .Append(Tweens::LocalMoveZ(t(), 5, 1.0f).OnComplete(Note("z")))
                             .OnComplete(Note("completed"));
    Run(0.25f);
    // Kill(true) plays the rest in timeline order, with the sequence's own callback last. x is
    // still 2 from the first half, since the killed move never finished.
    completed.Kill(true);
    EXPECT_EQ(t()->localPosition(), Vector3(2, 3, 5));
    EXPECT_EQ(calls, (std::vector<std::string>{"y", "between", "z", "completed"}));
    EXPECT_FALSE(completed.IsActive());
}

TEST_F(SequenceTest, CallbackMayKillItsOwnSequence) {
    // Declared before it is assigned because the callback captures it by reference and needs the
    // finished handle when it runs.
    Sequence seq;
    seq = Tweens::CreateSequence()
              .AppendCallback([&] {
                  calls.push_back("first");
                  seq.Kill();
                  Tweens::CreateSequence(); // may want the freed slot
              })
              .AppendCallback(Note("second"))
              .Append(Tweens::LocalMoveX(t(), 4, 1.0f))
              .OnComplete(Note("done"));
    Run(2.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    EXPECT_EQ(t()->localPosition().x, 0.0f);
    EXPECT_EQ(Tweens::ActiveTweens(), 0);
    EXPECT_EQ(Tweens::ActiveSequences(), 0); // the empty one it started has completed as well
}

// A tween of a destroyed object drops out of its sequence; the rest plays on.
TEST_F(SequenceTest, KilledOrOrphanedTweensDropOutAndTheRestPlays) {
    GameObject* other = GameObject::Create("Other");
    Tween doomed = Tweens::LocalMoveX(other->transform(), 4, 1.0f).OnComplete(Note("doomed"));
    Tween cut = Tweens::LocalMoveX(t(), 4, 1.0f).OnComplete(Note("cut"));
    Tweens::CreateSequence().Append(doomed).Join(cut).AppendCallback(Note("after")).OnComplete(Note("done"));
    Run(0.25f);
    Destroy(other);
    world.EndOfFrame();
    cut.Kill();
    // Brings the total to 1.25 s, past the callback's place at 1 s. Neither dropped tween may
    // report completion, but the callback and the sequence still must.
    Run(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"after", "done"}));
}

TEST_F(SequenceTest, RefusesTweensItCannotPlayAndChangesOnceStarted) {
    LogCapture log;
    Tween endless = Tweens::LocalMoveX(t(), 1, 1.0f).SetLoops(-1);
    Tween shared = Tweens::LocalMoveY(t(), 1, 1.0f);
    // An endless tween has no end to place the next item after, so it is refused; the other one is
    // accepted and gives the sequence its 1 s.
    Sequence first = Tweens::CreateSequence().Append(endless).Append(shared);
    // A tween belongs to one sequence at a time, so this second Append is refused and the sequence
    // stays empty.
    Sequence second = Tweens::CreateSequence().Append(shared);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_FLOAT_EQ(first.Duration(), 1.0f);
    EXPECT_FLOAT_EQ(second.Duration(), 0.0f);

    shared.SetDelay(2.0f); // timing belongs to the sequence now
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    // The first advance starts the sequence. After it, Append and AppendInterval each log an error
    // and the duration stays at 1 s.
    Tweens::Advance(0.1f, 0.1f);
    first.Append(Tweens::LocalMoveZ(t(), 1, 1.0f)).AppendInterval(1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 5);
    EXPECT_FLOAT_EQ(first.Duration(), 1.0f);
}

TEST_F(SequenceTest, UnscaledSequenceRunsWhilePaused) {
    // The setting is made on the sequence alone and the tween inside follows it: no scaled time
    // passes, yet 0.5 s of unscaled time brings x half-way.
    Tweens::CreateSequence().Append(Tweens::LocalMoveX(t(), 4, 1.0f).SetEase(EaseType::Linear)).SetUpdate(true);
    Tweens::Advance(0.0f, 0.5f);
    EXPECT_NEAR(t()->localPosition().x, 2.0f, 1e-5f);
}

TEST_F(SequenceTest, EmptySequenceCompletesOnItsFirstAdvance) {
    Tweens::CreateSequence().OnComplete(Note("done"));
    // Even a step of zero seconds is enough, because there is nothing on the timeline to wait for.
    Tweens::Advance(0.0f, 0.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
}

} // namespace
