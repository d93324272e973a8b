// Waiting routines and pending delayed calls allocate nothing per frame: the coroutine frames and the
// scheduler's array are allocated when they start.
#include <gtest/gtest.h>

#include "RoutineFixture.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {

Routine Forever(RoutineWait wait) {
    for (;;) co_await wait;
}

class RoutineAllocation : public routinetest::RoutineFixture {};

TEST_F(RoutineAllocation, WaitingAllocatesNothingPerFrame) {
    for (int i = 0; i < 20; ++i) {
        StartRoutine(owner, Forever(WaitFrames(1 + i % 3)));
        StartRoutine(owner, Forever(WaitSeconds(0.01f * i)));
        StartRoutine(owner, Forever(WaitSecondsUnscaled(0.02f * i)));
        StartRoutine(owner, Forever(WaitForFixedStep()));
        Invoke(
            owner, [] {}, 100.0f);
    }
    Frames(3, 0.05f);
    long before = AllocationCount();
    for (int i = 0; i < 30; ++i) {
        Time::BeginFrame(0.05f);
        while (Time::ConsumeFixedStep()) scheduler.ResumeFixedStep();
        scheduler.ResumeFrame();
    }
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_EQ(scheduler.RunningCount(), 100);
}

} // namespace
