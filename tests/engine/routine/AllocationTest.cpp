// Waiting routines and pending delayed calls allocate nothing per frame: the coroutine frames and the
// scheduler's array are allocated when they start.
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "RoutineFixture.h"

namespace {
std::atomic<long> gAllocations{0};
}

// Counting replacements of the global allocation functions, for this test executable only. Every form that
// the plain delete frees is replaced, so allocation and release always pair up (the sanitizer build checks).
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
        Invoke(owner, [] {}, 100.0f);
    }
    Frames(3, 0.05f);
    long before = gAllocations;
    for (int i = 0; i < 30; ++i) {
        Time::BeginFrame(0.05f);
        while (Time::ConsumeFixedStep()) scheduler.ResumeFixedStep();
        scheduler.ResumeFrame();
    }
    EXPECT_EQ(gAllocations - before, 0);
    EXPECT_EQ(scheduler.RunningCount(), 100);
}

} // namespace
