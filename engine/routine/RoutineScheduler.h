#pragma once
// Runs the routines and delayed calls of components. The main loop owns one scheduler (it is current
// while it lives, like the World) and calls ResumeFixedStep() after each fixed step's FixedUpdate and
// ResumeFrame() after Update. Routines and delayed calls resume in the order they were started.
//
// A routine runs at once, when started, up to its first wait. It ends for good when it returns, is
// stopped, or its owner leaves the active hierarchy or is destroyed; disabling the owner alone does not
// end it. A delayed call fires once after its delay in scaled time, unless cancelled or its owner has been
// destroyed; like a routine, it is not held back by the owner being disabled or inactive.
//
// Waiting allocates nothing: a routine's frame is allocated when its coroutine is called, and the
// scheduler keeps its bookkeeping in one array that grows only when more run at once than ever before.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler();
    // Ends every routine still held (their frames are freed) and makes the previous scheduler current.
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler* Current();

    // Runs the routine up to its first wait. An owner that is not active in the hierarchy makes this a
    // silent no-op (the routine is freed unrun); no owner or an empty routine is an error. The handle is
    // empty when the routine did not start.
    RoutineHandle Start(Component* owner, Routine routine);
    // Calls `call` in phase 5 once delaySeconds of scaled time have passed (no sooner than the next frame).
    RoutineHandle Invoke(Component* owner, std::function<void()> call, float delaySeconds);

    // Stopping a routine from inside itself takes effect at its next wait.
    void Stop(RoutineHandle handle);
    // Routines only; delayed calls go on.
    void StopAll(Component* owner);
    void CancelInvokes(Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    // Routines and delayed calls not yet ended.
    int RunningCount() const;

    // Phase 2, once per fixed step, after FixedUpdate.
    void ResumeFixedStep();
    // Phase 5, once per frame: routines waiting for frames or seconds, and delayed calls.
    void ResumeFrame();

    // Tells FrameActivity what the routines and delayed calls still waiting need of the next frames: a
    // routine waiting for frames keeps the loop awake; one waiting for time or a fixed step names its wake.
    void ReportActivity() const;

    // Ends everything at once; for tests and shutdown.
    void Clear();

private:
    struct Entry {
        std::uint64_t id = 0;
        Ref<Component> owner;
        std::uint32_t ownerEpoch = 0;
        Routine::Handle routine;    // null for a delayed call
        std::function<void()> call; // the delayed call
        RoutineWait::Kind kind = RoutineWait::Kind::Frames;
        int armedFrame = 0;          // frame in which the wait began: it counts no time of its own
        int readyFrame = 0;          // Frames: the frame whose phase 5 resumes it
        std::uint64_t readyStep = 0; // FixedStep: the fixed step that resumes it
        float remaining = 0.0f;      // Seconds, UnscaledSeconds: seconds still to wait
        bool executing = false;      // on the call stack now: its frame must not be freed under it
        bool stopRequested = false;
        bool ended = false;
    };

    std::uint64_t Add(Entry entry);
    void Step(std::size_t index);
    void Resume(std::size_t index);
    void Arm(std::size_t index);
    // Ends the entry, or marks it to end at its next wait when it is on the call stack.
    void Finish(std::size_t index);
    void End(std::size_t index);
    bool OwnerGone(const Entry& entry) const;
    bool BeginPass(const char* what);
    void EndPass();
    std::size_t IndexOf(RoutineHandle handle) const;

    static RoutineScheduler* current_;
    RoutineScheduler* previous_ = nullptr;

    // In start order, which is also id order; ended entries are swept out after each pass.
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    std::uint64_t fixedSteps_ = 0; // fixed steps resumed so far
    int executing_ = 0;            // routines on the call stack
    bool inPass_ = false;
    bool anyEnded_ = false;
};

// Shorthands over the current scheduler; without one they log an error and do nothing.
RoutineHandle StartRoutine(Component* owner, Routine routine);
RoutineHandle Invoke(Component* owner, std::function<void()> call, float delaySeconds);
void StopRoutine(RoutineHandle handle);
void StopAllRoutines(Component* owner);
void CancelInvokes(Component* owner);
bool IsRoutineRunning(RoutineHandle handle);

} // namespace engine
