// Delayed calls: scaled delays, cancelling, the owner's death, and their place among routines.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RoutineFixture.h"
#include "engine/base/Log.h"

using namespace engine;
using routinetest::gLog;

namespace {

class InvokeTest : public routinetest::RoutineFixture {};

struct DelayCase {
    const char* name;
    float delay;
    float timeScale;
    int firesInFrame; // 0: not within 30 frames
};
// Makes googletest print the case's name in messages instead of the raw bytes of the struct.
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

class InvokeDelay : public routinetest::RoutineFixture, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(InvokeDelay, FiresOnceAfterItsScaledDelay) {
    const DelayCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    // Keeping every frame number, not just a flag, also catches a call that fires twice.
    std::vector<int> firedAt;
    Invoke(
        owner, [&firedAt] { firedAt.push_back(Time::FrameCount()); }, c.delay);
    Frames(30);
    if (c.firesInFrame == 0) EXPECT_TRUE(firedAt.empty());
    else EXPECT_EQ(firedAt, std::vector<int>{c.firesInFrame});
}

// A frame lasts 1/60 s, so 0.1 s takes 6 frames at full speed and 12 at half speed, where each
// frame adds only 1/120 s. Zero and negative delays still wait for the next frame.
INSTANTIATE_TEST_SUITE_P(Invoke, InvokeDelay,
                         ::testing::Values(DelayCase{"Scaled", 0.1f, 1.0f, 6}, DelayCase{"HalfSpeed", 0.1f, 0.5f, 12},
                                           DelayCase{"StandsAtScaleZero", 0.1f, 0.0f, 0},
                                           DelayCase{"ZeroDelayWaitsOneFrame", 0.0f, 1.0f, 1},
                                           DelayCase{"NegativeDelayWaitsOneFrame", -1.0f, 1.0f, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InvokeTest, CancelledCallsAndCallsOfDestroyedOwnersNeverFire) {
    int fired = 0;
    RoutineHandle stopped = Invoke(
        owner, [&fired] { ++fired; }, 0.0f);
    Invoke(
        owner, [&fired] { ++fired; }, 0.0f);
    // The first call is ended through its handle, the second through its owner, so both ways are
    // covered before the frame in which they were due.
    StopRoutine(stopped);
    CancelInvokes(owner);
    Frame();
    // Due after the frame whose end frees the owner.
    Invoke(
        owner, [&fired] { ++fired; }, 0.03f);
    // The first frame reaches about 0.017 s and frees the owner at its end. The call would come
    // due in the second, at about 0.033 s.
    Destroy(object);
    Frames(3);
    EXPECT_EQ(fired, 0);
}

TEST_F(InvokeTest, FiresWhileTheOwnerIsInactiveOrDisabled) {
    int fired = 0;
    Invoke(
        owner, [&fired] { ++fired; }, 0.0f);
    // Unlike a routine, which ends when its object is deactivated, a delayed call carries on.
    owner->SetEnabled(false);
    object->SetActive(false);
    Frame();
    EXPECT_EQ(fired, 1);
}

TEST_F(InvokeTest, StopAllRoutinesLeavesDelayedCalls) {
    int fired = 0;
    Invoke(
        owner, [&fired] { ++fired; }, 0.0f);
    // Only CancelInvokes, or the handle, ends a delayed call early.
    StopAllRoutines(owner);
    Frame();
    EXPECT_EQ(fired, 1);
}

Routine Tick(std::string name) {
    co_await WaitFrames(1);
    gLog.push_back(name);
}

TEST_F(InvokeTest, ResumesAmongRoutinesInStartOrder) {
    StartRoutine(owner, Tick("first routine"));
    // A zero delay and a one frame wait come due in the same frame, so only the start order
    // decides.
    Invoke(
        owner, [] { gLog.push_back("delayed call"); }, 0.0f);
    StartRoutine(owner, Tick("second routine"));
    Frame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"first routine", "delayed call", "second routine"}));
}

TEST_F(InvokeTest, ACallThatSchedulesMoreDefersThemToALaterFrame) {
    // The new entries grow the array under the call that is running.
    std::vector<int> firedAt;
    Invoke(
        owner,
        [&] {
            firedAt.push_back(Time::FrameCount());
            for (int i = 0; i < 100; ++i)
                Invoke(
                    owner, [&] { firedAt.push_back(Time::FrameCount()); }, 0.0f);
        },
        0.0f);
    Frames(2);
    // The outer call in frame 1 plus its 100 new ones. Had any of those run in the same pass, the
    // last entry would be 1 instead of 2.
    ASSERT_EQ(firedAt.size(), 101u);
    EXPECT_EQ(firedAt.front(), 1);
    EXPECT_EQ(firedAt.back(), 2);
}

TEST_F(InvokeTest, RefusesAMissingOwnerOrCall) {
    LogCapture capture;
    // Each refusal logs one error and returns an empty handle.
    EXPECT_FALSE(Invoke(
        nullptr, [] {}, 1.0f));
    EXPECT_FALSE(Invoke(owner, nullptr, 1.0f));
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

} // namespace
