// Routines: when each wait resumes, what ends them, and routines that act on the scheduler and their owner.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RoutineFixture.h"
#include "engine/base/Log.h"

using namespace engine;
using routinetest::gLog;
using routinetest::Owner;

namespace {

// Frames at which the routine resumed after its one wait; -1 marks a resumption inside a fixed step.
std::vector<int> gResumedAt;

Routine WaitOnce(RoutineWait wait) {
    co_await wait;
    // The sign carries the phase: a resumption in the fixed step of frame 2 is stored as -2, an
    // ordinary one in frame 2 as 2, so a single number checks both.
    gResumedAt.push_back(Time::InFixedTimeStep() ? -Time::FrameCount() : Time::FrameCount());
}

struct WaitCase {
    const char* name;
    RoutineWait wait;
    float timeScale;
    float frameSeconds;
    int resumedAt; // the frame whose phase resumes it (negative: inside that frame's fixed step); 0 = never
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class WaitKinds : public routinetest::RoutineFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitKinds, ResumeInTheRightFrame) {
    const WaitCase& c = GetParam();
    // The fixture clears gLog but not this list, so results of the previous case would otherwise
    // remain and end the loop below before its first frame.
    gResumedAt.clear();
    Time::SetTimeScale(c.timeScale);
    StartRoutine(owner, WaitOnce(c.wait));
    // Stops at the first resumption. The limit of 40 frames lies well beyond the latest expected
    // one, frame 12, so a wait that should never end has had ample time to do so wrongly.
    for (int frame = 1; frame <= 40 && gResumedAt.empty(); ++frame) Frame(c.frameSeconds);
    if (c.resumedAt == 0) EXPECT_TRUE(gResumedAt.empty());
    else EXPECT_EQ(gResumedAt, std::vector<int>{c.resumedAt});
}

constexpr float k60 = 1.0f / 60.0f;

// Scaled waits add frame time multiplied by the time scale: at half speed 0.1 s needs 12 frames of
// 1/120 s. A frame of 0.05 s already holds two fixed steps of 0.02 s, so that wait ends inside
// frame 1. At scale zero no fixed step comes due, while frame counts and unscaled seconds go on.
INSTANTIATE_TEST_SUITE_P(
    Routine, WaitKinds,
    ::testing::Values(WaitCase{"OneFrame", WaitFrames(1), 1.0f, k60, 1},
                      WaitCase{"ThreeFrames", WaitFrames(3), 1.0f, k60, 3},
                      WaitCase{"ZeroFramesStillWaitsOne", WaitFrames(0), 1.0f, k60, 1},
                      // 0.01 s frames reach the 0.02 s fixed step in frame 2.
                      WaitCase{"FixedStep", WaitForFixedStep(), 1.0f, 0.01f, -2},
                      WaitCase{"FixedStepInALongFrame", WaitForFixedStep(), 1.0f, 0.05f, -1},
                      // Six frames of 1/60 s make 0.1 s on paper, a hair less in floats.
                      WaitCase{"ScaledSeconds", WaitSeconds(0.1f), 1.0f, k60, 6},
                      WaitCase{"ScaledSecondsAtHalfSpeed", WaitSeconds(0.1f), 0.5f, k60, 12},
                      WaitCase{"ZeroSecondsWaitsOneFrame", WaitSeconds(0.0f), 1.0f, k60, 1},
                      WaitCase{"UnscaledSecondsAtHalfSpeed", WaitSecondsUnscaled(0.1f), 0.5f, k60, 6},
                      WaitCase{"ScaledSecondsStandAtScaleZero", WaitSeconds(0.1f), 0.0f, k60, 0},
                      WaitCase{"UnscaledSecondsGoOnAtScaleZero", WaitSecondsUnscaled(0.1f), 0.0f, k60, 6},
                      WaitCase{"NoFixedStepAtScaleZero", WaitForFixedStep(), 0.0f, 0.05f, 0},
                      WaitCase{"FramesGoOnAtScaleZero", WaitFrames(2), 0.0f, k60, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Never returns by itself, so it lasts until it is stopped, its owner's life ends or the scheduler
// frees it. The count therefore equals the number of resumptions.
Routine Counter(RoutineWait wait, int* count) {
    for (;;) {
        co_await wait;
        ++*count;
    }
}

class RoutineTest : public routinetest::RoutineFixture {};

Routine BeforeAndAfter() {
    gLog.push_back("before");
    co_await WaitFrames(1);
    gLog.push_back("after");
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    RoutineHandle handle = StartRoutine(owner, BeforeAndAfter());
    // The body has already run to its first co_await when StartRoutine returns, with no frame in
    // between.
    EXPECT_EQ(gLog, std::vector<std::string>{"before"});
    EXPECT_TRUE(IsRoutineRunning(handle));
    Frame();
    EXPECT_EQ(gLog, (std::vector<std::string>{"before", "after"}));
    EXPECT_FALSE(IsRoutineRunning(handle));
    EXPECT_EQ(scheduler.RunningCount(), 0);
}

TEST_F(RoutineTest, RepeatedWaitsResumeOncePerFrameOrStep) {
    // A wait armed while its pass runs must not be resumed by that same pass.
    int frames = 0, zeroSeconds = 0, steps = 0;
    StartRoutine(owner, Counter(WaitFrames(1), &frames));
    StartRoutine(owner, Counter(WaitSeconds(0.0f), &zeroSeconds));
    StartRoutine(owner, Counter(WaitForFixedStep(), &steps));
    Frames(5, 0.05f); // 2, 3, 2, 3, 2 fixed steps
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(zeroSeconds, 5);
    // 0.05 s holds two steps of 0.02 s and leaves 0.01 s over. The next frame then has 0.06 s,
    // enough for three, which gives 2 + 3 + 2 + 3 + 2 = 12.
    EXPECT_EQ(steps, 12);
}

// Ends when the owner's life ends, not when the component is merely switched off.
struct LifeCase {
    const char* name;
    std::function<void(GameObject* object, Owner* owner)> act;
    // Resumptions in the frame before the act and the three after it; 4 when it went on. Destroy is
    // deferred to the end of the frame, so the routine still resumes once in that frame.
    int resumptions;
};
void PrintTo(const LifeCase& c, std::ostream* os) { *os << c.name; }

class OwnerLife : public routinetest::RoutineFixture, public ::testing::WithParamInterface<LifeCase> {};

// Counts its live copies; a routine holds one in its frame as a parameter, so the count drops to zero only
// when the frame is freed (started or not).
struct FrameProbe {
    int* live;
    explicit FrameProbe(int* counter) : live(counter) { ++*live; }
    // Calling a coroutine copies its parameters into its frame, so copies must be counted too.
    // With the default copy constructor the count would rise once but fall for every copy
    // destroyed, and end below zero.
    FrameProbe(const FrameProbe& other) : live(other.live) { ++*live; }
    ~FrameProbe() { --*live; }
};

// The probe has no name because the body never uses it. It still lives in the coroutine frame as
// long as the frame does.
Routine CountWithProbe(int* count, FrameProbe) {
    for (;;) {
        co_await WaitFrames(1);
        ++*count;
    }
}

TEST_P(OwnerLife, EndsOnlyWithTheActiveHierarchy) {
    const LifeCase& c = GetParam();
    // The extra parent lets one case switch off the object from above, without touching the object
    // itself.
    GameObject* parent = GameObject::Create("Parent");
    object->transform()->SetParent(parent->transform());
    int count = 0, frames = 0;
    RoutineHandle handle = StartRoutine(owner, CountWithProbe(&count, FrameProbe(&frames)));
    Frame();
    // One resumption before the act is the baseline: a routine that survives reaches 1 + 3 = 4,
    // one ended at once stays at 1.
    ASSERT_EQ(count, 1);
    c.act(object, owner);
    Frames(3);
    EXPECT_EQ(count, c.resumptions);
    bool goesOn = c.resumptions == 4;
    EXPECT_EQ(IsRoutineRunning(handle), goesOn);
    EXPECT_EQ(frames, goesOn ? 1 : 0) << "the coroutine frame of an ended routine is freed";
}

// Disabling only the component is the one act here that lets the routine go on. Destroying the
// object or just the component gives 2, because the removal waits for the end of the next frame,
// after that frame's resumption.
INSTANTIATE_TEST_SUITE_P(
    Routine, OwnerLife,
    ::testing::Values(LifeCase{"ComponentDisabled", [](GameObject*, Owner* o) { o->SetEnabled(false); }, 4},
                      LifeCase{"Deactivated", [](GameObject* g, Owner*) { g->SetActive(false); }, 1},
                      // Back on before any frame ran: still a new life.
                      LifeCase{"DeactivatedAndReactivated",
                               [](GameObject* g, Owner*) {
                                   g->SetActive(false);
                                   g->SetActive(true);
                               },
                               1},
                      LifeCase{"ParentDeactivated", [](GameObject* g, Owner*) { g->parent()->SetActive(false); }, 1},
                      LifeCase{"ObjectDestroyed", [](GameObject* g, Owner*) { Destroy(g); }, 2},
                      LifeCase{"ComponentDestroyed", [](GameObject*, Owner* o) { Destroy(o); }, 2},
                      LifeCase{"Stopped", [](GameObject*, Owner* o) { StopAllRoutines(o); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, StartedOnAnInactiveOwnerNeverRunsAndLogsNothing) {
    object->SetActive(false);
    LogCapture capture;
    int count = 0, frames = 0;
    RoutineHandle handle = StartRoutine(owner, CountWithProbe(&count, FrameProbe(&frames)));
    // Activating the owner later must not bring the refused routine to life. The live count of
    // zero below shows that its coroutine frame was freed as well, and the empty log sets this
    // case apart from a missing owner, which is an error.
    object->SetActive(true);
    Frames(2);
    EXPECT_FALSE(handle);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(capture.entries.empty());
}

Routine Child(std::string name) {
    gLog.push_back(name + ".0");
    co_await WaitFrames(1);
    gLog.push_back(name + ".1");
}

Routine Parent(Owner* owner) {
    gLog.push_back("parent.0");
    // The child runs up to its own wait inside this call, while the parent has not reached its
    // wait yet. The parent still resumes first in the next frame, because places are taken at the
    // start and not at the wait.
    StartRoutine(owner, Child("child"));
    gLog.push_back("parent.1");
    co_await WaitFrames(1);
    gLog.push_back("parent.2");
}

TEST_F(RoutineTest, StartedRoutineRunsBeforeItsStarterGoesOnAndResumesAfterIt) {
    StartRoutine(owner, Parent(owner));
    StartRoutine(owner, Child("later"));
    EXPECT_EQ(gLog, (std::vector<std::string>{"parent.0", "child.0", "parent.1", "later.0"}));
    gLog.clear();
    Frame();
    // Start order: the parent was started first, its child second, the later routine third.
    EXPECT_EQ(gLog, (std::vector<std::string>{"parent.2", "child.1", "later.1"}));
}

Routine DestroyOwnObject(Owner* owner, FrameProbe) {
    co_await WaitFrames(1);
    gLog.push_back("destroying");
    Destroy(owner->gameObject());
    // The object is only marked at this point, so the routine runs on to this wait. By the next
    // frame its owner is gone, and the line after it is never reached.
    co_await WaitFrames(1);
    gLog.push_back("after destroy");
}

TEST_F(RoutineTest, DestroyingItsOwnObjectEndsItAtTheEndOfTheFrame) {
    int frames = 0;
    // A Ref turns empty when its object is destroyed, which a raw pointer could not show.
    Ref<GameObject> ref = object;
    StartRoutine(owner, DestroyOwnObject(owner, FrameProbe(&frames)));
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(frames, 1) << "freed at the routine's next resumption, not under the destroy";
    // The next pass finds the owner gone and frees the coroutine frame without resuming it.
    Frames(2);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(gLog, std::vector<std::string>{"destroying"});
    EXPECT_EQ(scheduler.RunningCount(), 0);
}

Routine DeactivateOwnObject(Owner* owner) {
    // This runs while StartRoutine is still on the stack, so the owner goes inactive before the
    // routine has reached any wait.
    owner->gameObject()->SetActive(false);
    gLog.push_back("goes on to its wait");
    co_await WaitFrames(1);
    gLog.push_back("resumed");
}

TEST_F(RoutineTest, DeactivatingItsOwnObjectEndsItAtItsNextWait) {
    StartRoutine(owner, DeactivateOwnObject(owner));
    // Already zero with no frame run: the routine ended on reaching its wait, and reactivating the
    // object below does not revive it.
    EXPECT_EQ(scheduler.RunningCount(), 0);
    object->SetActive(true);
    Frames(2);
    EXPECT_EQ(gLog, std::vector<std::string>{"goes on to its wait"});
}

// Takes a pointer because the handle does not exist yet when the coroutine is created. It is read
// only after the first wait, when the caller has stored the result of StartRoutine.
Routine StopSelf(RoutineHandle* self) {
    co_await WaitFrames(1);
    StopRoutine(*self);
    // The handle reports the stop at once, although the body keeps running until its next
    // co_await.
    EXPECT_FALSE(IsRoutineRunning(*self));
    gLog.push_back("after stop");
    co_await WaitFrames(1);
    gLog.push_back("resumed");
}

TEST_F(RoutineTest, StoppingItselfTakesEffectAtItsNextWait) {
    RoutineHandle self;
    self = StartRoutine(owner, StopSelf(&self));
    Frames(3);
    EXPECT_EQ(gLog, std::vector<std::string>{"after stop"});
    EXPECT_EQ(scheduler.RunningCount(), 0);
}

TEST_F(RoutineTest, StopEndsOneRoutineAndLeavesTheOthers) {
    int stopped = 0, kept = 0;
    RoutineHandle first = StartRoutine(owner, Counter(WaitFrames(1), &stopped));
    RoutineHandle second = StartRoutine(owner, Counter(WaitFrames(1), &kept));
    StopRoutine(first);
    StopRoutine(first); // a second stop, and a stale handle, are harmless
    Frames(2);
    EXPECT_EQ(stopped, 0);
    EXPECT_EQ(kept, 2);
    // A stop through one handle must not disturb another routine of the same owner.
    EXPECT_TRUE(IsRoutineRunning(second));
}

Routine StopOther(RoutineHandle* other) {
    co_await WaitFrames(1);
    StopRoutine(*other);
}

TEST_F(RoutineTest, StoppingALaterRoutineDuringAPassSkipsIt) {
    int count = 0;
    RoutineHandle victim;
    StartRoutine(owner, StopOther(&victim));
    // Started second, so it stands behind the stopping routine in the pass. Both are due in frame
    // 1, and the stop must take effect before that same pass reaches this one.
    victim = StartRoutine(owner, Counter(WaitFrames(1), &count));
    Frames(2);
    EXPECT_EQ(count, 0);
}

TEST_F(RoutineTest, RefusedStartsLogAndReturnAnEmptyHandle) {
    LogCapture capture;
    EXPECT_FALSE(StartRoutine(nullptr, WaitOnce(WaitFrames(1))));
    // A default Routine holds no coroutine, so there is nothing to start.
    Routine unused;
    EXPECT_FALSE(StartRoutine(owner, std::move(unused)));
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

// Uses no fixture, because the fixture would create a scheduler. StartRoutine takes none as an
// argument and must report that there is none to use.
TEST(RoutineWithoutScheduler, StartLogsAndReturnsAnEmptyHandle) {
    World world;
    world.CreateScene("Test");
    auto* owner = GameObject::Create("Owner")->AddComponent<Owner>();
    LogCapture capture;
    EXPECT_FALSE(StartRoutine(owner, WaitOnce(WaitFrames(1))));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no routine scheduler"));
}

TEST(RoutineLifetime, ClearAndTheSchedulerEndFreeEveryFrame) {
    World world;
    world.CreateScene("Test");
    auto* owner = GameObject::Create("Owner")->AddComponent<Owner>();
    int count = 0, frames = 0;
    {
        RoutineScheduler scheduler;
        StartRoutine(owner, CountWithProbe(&count, FrameProbe(&frames)));
        // Clear must free the waiting coroutine frames straight away and leave the scheduler
        // usable, as the start after it shows. That second routine is left waiting on purpose, so
        // that the scheduler's destructor has one to free.
        scheduler.Clear();
        EXPECT_EQ(frames, 0);
        StartRoutine(owner, CountWithProbe(&count, FrameProbe(&frames)));
        EXPECT_EQ(frames, 1);
    }
    EXPECT_EQ(frames, 0);
    {
        // Calling the coroutine already allocates its frame and copies the probe into it, although
        // the body has not begun. With no StartRoutine to take it over, the Routine object must
        // free the frame at the end of this block.
        Routine neverStarted = CountWithProbe(&count, FrameProbe(&frames));
        EXPECT_EQ(frames, 1);
    }
    EXPECT_EQ(frames, 0);
}

} // namespace
