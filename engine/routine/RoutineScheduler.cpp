#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"

namespace engine {

RoutineScheduler* RoutineScheduler::current_ = nullptr;

namespace {
// A wait counts as over when this little is left, so frames that add up to the wait on paper (six of
// 1/60 s for 0.1 s) end it despite float rounding.
constexpr float kSecondsTolerance = 1e-5f;
// Room for the routines a game runs at once, so the first frames do not grow the array step by step.
constexpr std::size_t kInitialCapacity = 64;
} // namespace

RoutineScheduler::RoutineScheduler() : previous_(current_) {
    entries_.reserve(kInitialCapacity);
    current_ = this;
}

RoutineScheduler::~RoutineScheduler() {
    Clear();
    current_ = previous_;
}

RoutineScheduler* RoutineScheduler::Current() { return current_; }

std::uint64_t RoutineScheduler::Add(Entry entry) {
    entry.id = nextId_++;
    entry.armedFrame = Time::FrameCount();
    entries_.push_back(std::move(entry));
    return entries_.back().id;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle frame = routine.Release();
    if (!frame) {
        Log::Error("StartRoutine: the routine is empty (already started or moved from)");
        return {};
    }
    if (!owner) {
        frame.destroy();
        Log::Error("StartRoutine: a routine needs an owning component");
        return {};
    }
    if (!owner->gameObject()->activeInHierarchy()) {
        // It could never resume: the owner's next activation begins a new life.
        frame.destroy();
        return {};
    }
    Entry entry;
    entry.owner = owner;
    entry.ownerEpoch = owner->LifeEpoch();
    entry.routine = frame;
    std::uint64_t id = Add(std::move(entry));
    Step(entries_.size() - 1);
    return RoutineHandle(id);
}

RoutineHandle RoutineScheduler::Invoke(Component* owner, std::function<void()> call, float delaySeconds) {
    if (!owner || !call) {
        Log::Error(owner ? "Invoke: nothing to call" : "Invoke: a delayed call needs an owning component");
        return {};
    }
    Entry entry;
    entry.owner = owner;
    entry.call = std::move(call);
    entry.kind = RoutineWait::Kind::Seconds;
    entry.remaining = std::isnan(delaySeconds) ? 0.0f : delaySeconds;
    return RoutineHandle(Add(std::move(entry)));
}

std::size_t RoutineScheduler::IndexOf(RoutineHandle handle) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), handle.Id(),
                               [](const Entry& e, std::uint64_t id) { return e.id < id; });
    if (it == entries_.end() || it->id != handle.Id() || it->ended) return entries_.size();
    return static_cast<std::size_t>(it - entries_.begin());
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    std::size_t i = IndexOf(handle);
    if (i != entries_.size()) Finish(i);
}

void RoutineScheduler::StopAll(Component* owner) {
    if (!owner) return;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.ended && e.routine && e.owner.Get() == owner) Finish(i);
    }
}

void RoutineScheduler::CancelInvokes(Component* owner) {
    if (!owner) return;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        // A delayed call being made has already ended, so only pending ones are found here.
        if (!e.ended && !e.routine && e.owner.Get() == owner) End(i);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    std::size_t i = IndexOf(handle);
    return i != entries_.size() && !entries_[i].stopRequested;
}

int RoutineScheduler::RunningCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.ended && !e.stopRequested; }));
}

bool RoutineScheduler::OwnerGone(const Entry& entry) const {
    const Component* owner = entry.owner.Get();
    if (!owner) return true;
    // Delayed calls outlive deactivation; routines do not.
    return entry.routine && owner->LifeEpoch() != entry.ownerEpoch;
}

void RoutineScheduler::Step(std::size_t index) {
    if (!entries_[index].routine) {
        // Ended before the call, so the call sees itself as no longer pending. Moved out because the call
        // may start more and so move the array.
        std::function<void()> call = std::move(entries_[index].call);
        End(index);
        call();
        return;
    }
    Routine::Handle frame = entries_[index].routine;
    entries_[index].executing = true;
    ++executing_;
    frame.resume();
    --executing_;
    // The array may have grown while it ran; look the entry up again.
    Entry& e = entries_[index];
    e.executing = false;
    if (frame.done() || e.stopRequested || OwnerGone(e)) End(index);
    else Arm(index);
}

void RoutineScheduler::Resume(std::size_t index) {
    // What it does when it wakes may be acted on in the next frame.
    FrameActivity::KeepAwake();
    Step(index);
}

void RoutineScheduler::Arm(std::size_t index) {
    Entry& e = entries_[index];
    const RoutineWait& wait = e.routine.promise().wait;
    e.kind = wait.kind;
    e.armedFrame = Time::FrameCount();
    switch (wait.kind) {
    case RoutineWait::Kind::Frames: e.readyFrame = e.armedFrame + std::max(1, wait.frames); break;
    case RoutineWait::Kind::FixedStep: e.readyStep = fixedSteps_ + 1; break;
    case RoutineWait::Kind::Seconds:
    case RoutineWait::Kind::UnscaledSeconds:
        if (std::isnan(wait.seconds)) Log::Error("routine waits for a time that is not a number; taken as 0 s");
        e.remaining = std::isnan(wait.seconds) ? 0.0f : wait.seconds;
        break;
    }
}

void RoutineScheduler::Finish(std::size_t index) {
    if (entries_[index].executing) entries_[index].stopRequested = true;
    else End(index);
}

void RoutineScheduler::End(std::size_t index) {
    Entry& e = entries_[index];
    e.ended = true;
    e.owner.Reset();
    e.call = nullptr;
    anyEnded_ = true;
    // Last: freeing the frame runs the destructors of the routine's locals, which may start routines.
    if (Routine::Handle frame = std::exchange(e.routine, {})) frame.destroy();
}

bool RoutineScheduler::BeginPass(const char* what) {
    if (inPass_ || executing_ > 0) {
        Log::Error(std::string(what) + " called from inside a routine; ignored");
        return false;
    }
    inPass_ = true;
    return true;
}

void RoutineScheduler::EndPass() {
    inPass_ = false;
    if (!anyEnded_) return;
    std::erase_if(entries_, [](const Entry& e) { return e.ended; });
    anyEnded_ = false;
}

void RoutineScheduler::ResumeFixedStep() {
    if (!BeginPass("ResumeFixedStep")) return;
    ++fixedSteps_;
    // Routines started during the pass have run already; they wait for a later one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.ended || e.kind != RoutineWait::Kind::FixedStep) continue;
        if (OwnerGone(e)) Finish(i);
        else if (e.readyStep <= fixedSteps_) Resume(i);
    }
    EndPass();
}

void RoutineScheduler::ResumeFrame() {
    if (!BeginPass("ResumeFrame")) return;
    const int frame = Time::FrameCount();
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.ended) continue;
        if (OwnerGone(e)) {
            Finish(i);
            continue;
        }
        if (e.kind == RoutineWait::Kind::FixedStep || e.armedFrame >= frame) continue;
        bool ready = false;
        switch (e.kind) {
        case RoutineWait::Kind::Frames: ready = frame >= e.readyFrame; break;
        case RoutineWait::Kind::Seconds:
            e.remaining -= scaled;
            ready = e.remaining <= kSecondsTolerance;
            break;
        case RoutineWait::Kind::UnscaledSeconds:
            e.remaining -= unscaled;
            ready = e.remaining <= kSecondsTolerance;
            break;
        case RoutineWait::Kind::FixedStep: break;
        }
        if (ready) Resume(i);
    }
    EndPass();
}

void RoutineScheduler::ReportActivity() const {
    for (const Entry& e : entries_) {
        if (e.ended) continue;
        switch (e.kind) {
        case RoutineWait::Kind::Frames: FrameActivity::KeepAwake(); return;
        case RoutineWait::Kind::Seconds: FrameActivity::WakeIn(e.remaining); break;
        case RoutineWait::Kind::UnscaledSeconds: FrameActivity::WakeInUnscaled(e.remaining); break;
        case RoutineWait::Kind::FixedStep: FrameActivity::WakeIn(Time::FixedStepDueIn()); break;
        }
    }
}

void RoutineScheduler::Clear() {
    // By index: a local's destructor in a freed frame may start another routine, which ends here too.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].ended) Finish(i);
    // A routine on the call stack keeps its entry until it suspends; the next pass sweeps it.
    if (!inPass_ && executing_ == 0) {
        entries_.clear();
        anyEnded_ = false;
    }
}

RoutineHandle StartRoutine(Component* owner, Routine routine) {
    if (RoutineScheduler* s = RoutineScheduler::Current()) return s->Start(owner, std::move(routine));
    Log::Error("StartRoutine: no routine scheduler is running");
    return {};
}

RoutineHandle Invoke(Component* owner, std::function<void()> call, float delaySeconds) {
    if (RoutineScheduler* s = RoutineScheduler::Current()) return s->Invoke(owner, std::move(call), delaySeconds);
    Log::Error("Invoke: no routine scheduler is running");
    return {};
}

void StopRoutine(RoutineHandle handle) {
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->Stop(handle);
}

void StopAllRoutines(Component* owner) {
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->StopAll(owner);
}

void CancelInvokes(Component* owner) {
    if (RoutineScheduler* s = RoutineScheduler::Current()) s->CancelInvokes(owner);
}

bool IsRoutineRunning(RoutineHandle handle) {
    RoutineScheduler* s = RoutineScheduler::Current();
    return s && s->IsRunning(handle);
}

} // namespace engine
