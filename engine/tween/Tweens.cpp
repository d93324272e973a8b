/*
 * Runs tweens and sequences from a pool of reusable slots, each addressed by an index and a
 * generation. The factories take a slot and queue it; Advance walks the queue, moves each clock
 * and lets Apply turn the position into a progress that Write puts on the target. A sequence
 * drives its tweens through the same Apply by way of PlayTimeline, so the main walk skips them.
 * Setters and callbacks may kill or start tweens, so callers check the generation again
 * afterwards, and a busy record is recycled only once its call has returned.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/EngineState.h"
#include "engine/base/Log.h"
#include "engine/scene/Transform.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"
#include "engine/tween/SequenceRecord.h"
#include "engine/tween/TweenRecord.h"

namespace engine {
namespace {

// A callback may set what the next frame acts on, so that frame must come.
void Call(const std::function<void()>& callback) {
    FrameActivity::KeepAwake();
    callback();
}

// One entry per tween or sequence started, in start order: the order they advance and complete in.
struct Running {
    std::uint32_t index;
    std::uint32_t generation;
    // Tells which of the two pools the index belongs to.
    bool sequence;
};

// Records live in deques so that a callback that starts tweens (and so grows a pool) leaves every
// record in use where it is.
struct Pool {
    std::deque<TweenRecord> tweens;
    // Used as a stack: the slot freed last is handed out first.
    std::vector<std::uint32_t> freeTweens;
    std::deque<SequenceRecord> sequences;
    std::vector<std::uint32_t> freeSequences;
    // Ended entries stay here until the sweep at the end of Advance. Until then the generation
    // tells them apart from a newer tween in the same slot.
    std::vector<Running> running;
    int activeTweens = 0;
    int activeSequences = 0;
    bool advancing = false;
};

// The current World's (EngineState): a fresh world starts with no tweens at all.
Pool& P() { return EngineState::Of<Pool>(); }

// How fades reach what they fade: plugged in once by the modules that know it, for every world.
struct Hooks {
    Tweens::AlphaHook alpha;
    Tweens::AlphaHook canvasGroup;
};
Hooks& H() {
    static Hooks hooks;
    return hooks;
}

bool Alive(const TweenRecord& r, std::uint32_t generation) { return r.active && r.generation == generation; }
bool Alive(const SequenceRecord& s, std::uint32_t generation) { return s.active && s.generation == generation; }

// A NaN fails the comparison and infinity fails isfinite, so both end up as 0 like a negative
// number does.
float Seconds(float seconds, const char* what) {
    if (seconds >= 0.0f && std::isfinite(seconds)) return seconds;
    Log::Error(std::string(what) + " must be a finite number of seconds, not below 0; got " + std::to_string(seconds) +
               ", using 0");
    return 0.0f;
}

// Dropping the functions and the target here releases whatever they captured, instead of holding
// it until the slot is used again.
void RecycleTween(TweenRecord& r) {
    r.setter = nullptr;
    r.onComplete = nullptr;
    r.target.Reset();
    P().freeTweens.push_back(r.index);
}

// The tween stops being; no callback.
void EndTween(TweenRecord& r) {
    // Ending twice must do nothing: a second pass would push the slot onto the free list again,
    // and two tweens would then share one record.
    if (!r.active) return;
    r.active = false;
    // Handles, queue entries and sequence items still carry the old number, so from here on none
    // of them finds this record.
    ++r.generation;
    --P().activeTweens;
    if (!r.busy) RecycleTween(r);
}

void RecycleSequence(SequenceRecord& s) {
    s.items.clear();
    s.onComplete = nullptr;
    P().freeSequences.push_back(s.index);
}

TweenRecord* FindTween(std::uint32_t index, std::uint32_t generation) {
    Pool& p = P();
    if (index >= p.tweens.size()) return nullptr;
    TweenRecord& r = p.tweens[index];
    return Alive(r, generation) ? &r : nullptr;
}

// Ends the sequence without running any callback. A callback item carries kCallback as its slot,
// which FindTween rejects as out of range, so only real tweens are ended. A busy sequence keeps
// its items, since PlayTimeline is still walking them and recycles it afterwards.
void EndSequence(SequenceRecord& s) {
    if (!s.active) return;
    s.active = false;
    ++s.generation;
    --P().activeSequences;
    // Tweens it still holds end with it.
    for (SequenceItem& item : s.items)
        if (!item.done)
            if (TweenRecord* r = FindTween(item.tween, item.tweenGeneration)) EndTween(*r);
    if (!s.busy) RecycleSequence(s);
}

// Takes a free slot or grows the pool, and queues the tween for Advance. The generation goes up
// here as well as in EndTween: a new slot starts at 1, moves to 2 when its tween ends and to 3
// when it is reused.
TweenRecord& AllocTween() {
    Pool& p = P();
    std::uint32_t index;
    if (p.freeTweens.empty()) {
        index = static_cast<std::uint32_t>(p.tweens.size());
        p.tweens.emplace_back().index = index;
    } else {
        index = p.freeTweens.back();
        p.freeTweens.pop_back();
    }
    TweenRecord& r = p.tweens[index];
    // Saved before the record is reset; starting again from 0 would let old handles match the new
    // tween.
    const std::uint32_t generation = r.generation + 1;
    r = TweenRecord{};
    r.index = index;
    r.generation = generation;
    r.active = true;
    ++p.activeTweens;
    p.running.push_back({index, generation, false});
    return r;
}

Tween HandleOf(const TweenRecord& r);

// Reads the value the tween starts from. The target must be alive, which the callers check first.
// A false answer means a fade found no alpha to read, and the caller then ends the tween.
bool ReadStart(TweenRecord& r) {
    GameObject* obj = r.target.Get();
    switch (r.property) {
    case TweenProperty::LocalPosition: r.from = obj->transform()->localPosition(); return true;
    case TweenProperty::Position: r.from = obj->transform()->position(); return true;
    case TweenProperty::LocalScale: r.from = obj->transform()->localScale(); return true;
    case TweenProperty::Alpha:
    case TweenProperty::CanvasGroupAlpha: {
        const Tweens::AlphaHook& hook = r.property == TweenProperty::Alpha ? H().alpha : H().canvasGroup;
        if (hook.get && hook.get(*obj, r.from.x)) return true;
        Log::Error("Cannot fade " + obj->name() + ": it carries nothing with " +
                   (r.property == TweenProperty::Alpha ? "an alpha" : "a canvas group"));
        return false;
    }
    case TweenProperty::Value: return true;
    }
    return false;
}

// Sets the value at eased progress e (0 the start value, 1 the end value).
void Write(TweenRecord& r, float e) {
    if (r.property == TweenProperty::Value) {
        // While this is set, a kill from inside the setter leaves the slot alone; recycling it
        // would destroy the function that is still running. The recycling is made up for right
        // after the call.
        r.busy = true;
        r.setter(r.from.x + (r.to.x - r.from.x) * e);
        r.busy = false;
        if (!r.active) RecycleTween(r);
        return;
    }
    GameObject* obj = r.target.Get();
    if (!obj) return;
    // Unclamped, so an ease that goes below 0 or above 1 really overshoots the end values.
    Vector3 v = Vector3::LerpUnclamped(r.from, r.to, e);
    Transform* t = obj->transform();
    // For a single-axis tween, takes the other two axes from the target's present value, so tweens
    // on x and y of one object can run together. With axis 1, a current (3, 7, 0) and a tweened y
    // of 5 give (3, 5, 0).
    auto merge = [&r, &v](Vector3 current) {
        if (r.axis >= 0) {
            current[r.axis] = v[r.axis];
            v = current;
        }
    };
    switch (r.property) {
    case TweenProperty::LocalPosition:
        merge(t->localPosition());
        t->SetLocalPosition(v);
        break;
    case TweenProperty::Position:
        merge(t->position());
        t->SetPosition(v);
        break;
    case TweenProperty::LocalScale:
        merge(t->localScale());
        t->SetLocalScale(v);
        break;
    case TweenProperty::Alpha:
        if (H().alpha.set) H().alpha.set(*obj, v.x);
        break;
    case TweenProperty::CanvasGroupAlpha:
        if (H().canvasGroup.set) H().canvasGroup.set(*obj, v.x);
        break;
    case TweenProperty::Value: break;
    }
}

// Moves the tween to a point of its own clock and sets the value there. Answers true when that point
// is its end. The tween may have ended inside (its start could not be read, or its setter killed it).
bool Apply(TweenRecord& r, float position) {
    // The linked flag is needed here because a plain value tween has no target either and must go
    // on.
    if (r.linked && !r.target) {
        EndTween(r); // its object is gone: it ends quietly
        return false;
    }
    r.position = position;
    // During the wait only the clock moves. The start is not read yet, so changes made to the
    // target in the meantime count.
    if (position < r.delay) return false;
    if (!r.started) {
        if (!ReadStart(r)) {
            EndTween(r);
            return false;
        }
        r.started = true;
    }
    // With no duration the value goes straight to its end; the divisions and fmod below need a
    // duration above 0.
    if (r.duration <= 0.0f) {
        Write(r, Ease::Evaluate(r.ease, 1.0f));
        return true;
    }
    float t = position - r.delay;
    int loop = 0;
    bool done = false;
    if (r.loops < 0) {
        // Wrapped by whole cycles, so an endless tween keeps its precision for ever.
        const float cycle = r.loopType == LoopType::Yoyo ? 2.0f * r.duration : r.duration;
        // With duration 1, delay 0.5 and position 3.7, t is 3.2. Restart wraps it to 0.2 and
        // stores position 0.7; Yoyo has a cycle of 2, wraps to 1.2 and lands in the backward loop
        // at a progress of 0.2, mirrored to 0.8.
        if (t >= cycle) {
            t = std::fmod(t, cycle);
            r.position = r.delay + t;
        }
        loop = t >= r.duration ? 1 : 0;
    } else if (t >= r.duration * static_cast<float>(r.loops)) {
        done = true;
        loop = r.loops - 1;
        t = r.duration * static_cast<float>(r.loops);
    } else {
        // With duration 0.5 and 3 loops, t = 0.8 gives loop 1 and a progress of 0.6, or 0.4 under
        // Yoyo. The min guards against a division that rounds up to the loop count.
        loop = std::min(static_cast<int>(t / r.duration), r.loops - 1);
    }
    float p = Mathf::Clamp01((t - r.duration * static_cast<float>(loop)) / r.duration);
    // Set outright, since the subtraction and division above may land just short of 1.
    if (done) p = 1.0f;
    // Mirrored before the ease is applied, so the way back retraces the forward curve. A Yoyo
    // tween with an even number of loops therefore ends on its start value.
    if (r.loopType == LoopType::Yoyo && loop % 2 == 1) p = 1.0f - p;
    Write(r, Ease::Evaluate(r.ease, p));
    return done;
}

// The value is at its end: the tween ends and its callback runs.
void Complete(TweenRecord& r) {
    // Moved out first, because EndTween may clear the record, and the callback may start a tween
    // that takes the same slot. The record must not be used after the call.
    std::function<void()> callback = std::move(r.onComplete);
    EndTween(r);
    if (callback) Call(callback);
}

} // namespace

float Tweens::CheckedSeconds(float seconds, const char* what) { return Seconds(seconds, what); }

// With a delay of 0.2, a duration of 0.5 and 3 loops this is 1.7 seconds.
float TweenRecord::Span() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return delay + duration * static_cast<float>(loops);
}

TweenRecord* Tweens::Find(Tween tween) { return FindTween(tween.index_, tween.generation_); }

SequenceRecord* Tweens::Find(Sequence sequence) {
    Pool& p = P();
    if (sequence.index_ >= p.sequences.size()) return nullptr;
    SequenceRecord& s = p.sequences[sequence.index_];
    return Alive(s, sequence.generation_) ? &s : nullptr;
}

void Tweens::SetAlphaHook(AlphaHook hook) { H().alpha = hook; }
const Tweens::AlphaHook& Tweens::alphaHook() { return H().alpha; }
void Tweens::SetCanvasGroupHook(AlphaHook hook) { H().canvasGroup = hook; }

namespace {

// Shared by the factories that have a target. The target is checked before a slot is taken, so a
// refused call leaves the pool unchanged. The start value stays unread until Apply gets past the
// delay.
Tween StartTween(TweenProperty property, Transform* target, int axis, Vector3 to, float duration, const char* what) {
    if (!target) {
        Log::Error(std::string(what) + " needs a target");
        return Tween{};
    }
    TweenRecord& r = AllocTween();
    r.property = property;
    r.axis = static_cast<std::int8_t>(axis);
    r.target = target->gameObject();
    r.linked = true;
    r.to = to;
    r.duration = Seconds(duration, "Tween duration");
    return HandleOf(r);
}

// Only the given component is meaningful; Write takes the other two from the target.
Vector3 OnAxis(int axis, float value) {
    Vector3 v;
    v[axis] = value;
    return v;
}

// Both hook functions are required up front: get supplies the start value and set writes every
// step. The end alpha travels in x, as for other scalar tweens.
Tween StartFade(TweenProperty property, GameObject* target, float to, float duration, const char* what) {
    const Tweens::AlphaHook& hook = property == TweenProperty::Alpha ? H().alpha : H().canvasGroup;
    if (!hook.get || !hook.set) {
        Log::Error(std::string(what) + ": no alpha hook is installed");
        return Tween{};
    }
    if (!target) {
        Log::Error(std::string(what) + " needs a target");
        return Tween{};
    }
    return StartTween(property, target->transform(), -1, Vector3(to, 0, 0), duration, what);
}

} // namespace

Tween Tweens::LocalMove(Transform* t, Vector3 to, float d) {
    return StartTween(TweenProperty::LocalPosition, t, -1, to, d, "LocalMove");
}
Tween Tweens::LocalMoveX(Transform* t, float to, float d) {
    return StartTween(TweenProperty::LocalPosition, t, 0, OnAxis(0, to), d, "LocalMoveX");
}
Tween Tweens::LocalMoveY(Transform* t, float to, float d) {
    return StartTween(TweenProperty::LocalPosition, t, 1, OnAxis(1, to), d, "LocalMoveY");
}
Tween Tweens::LocalMoveZ(Transform* t, float to, float d) {
    return StartTween(TweenProperty::LocalPosition, t, 2, OnAxis(2, to), d, "LocalMoveZ");
}
Tween Tweens::Move(Transform* t, Vector3 to, float d) {
    return StartTween(TweenProperty::Position, t, -1, to, d, "Move");
}
Tween Tweens::MoveX(Transform* t, float to, float d) {
    return StartTween(TweenProperty::Position, t, 0, OnAxis(0, to), d, "MoveX");
}
Tween Tweens::MoveY(Transform* t, float to, float d) {
    return StartTween(TweenProperty::Position, t, 1, OnAxis(1, to), d, "MoveY");
}
Tween Tweens::MoveZ(Transform* t, float to, float d) {
    return StartTween(TweenProperty::Position, t, 2, OnAxis(2, to), d, "MoveZ");
}
Tween Tweens::LocalScale(Transform* t, Vector3 to, float d) {
    return StartTween(TweenProperty::LocalScale, t, -1, to, d, "LocalScale");
}
Tween Tweens::LocalScale(Transform* t, float to, float d) { return LocalScale(t, Vector3(to, to, to), d); }
Tween Tweens::Fade(GameObject* target, float to, float d) {
    return StartFade(TweenProperty::Alpha, target, to, d, "Fade");
}
Tween Tweens::CanvasGroupFade(GameObject* target, float to, float d) {
    return StartFade(TweenProperty::CanvasGroupAlpha, target, to, d, "CanvasGroupFade");
}

// The start value is given, so the tween counts as started and ReadStart is not needed. It is not
// linked to an object here, so no object's end stops it.
Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> setter) {
    if (!setter) {
        Log::Error("Value tween needs a setter");
        return Tween{};
    }
    TweenRecord& r = AllocTween();
    r.property = TweenProperty::Value;
    r.started = true;
    r.from.x = from;
    r.to.x = to;
    r.duration = Seconds(duration, "Tween duration");
    r.setter = std::move(setter);
    return HandleOf(r);
}

// Takes a slot in the same way as AllocTween, with the same generation rule. The sequence is
// queued at once, so an empty one completes on its first advance past the delay.
Sequence Tweens::CreateSequence() {
    Pool& p = P();
    std::uint32_t index;
    if (p.freeSequences.empty()) {
        index = static_cast<std::uint32_t>(p.sequences.size());
        p.sequences.emplace_back().index = index;
    } else {
        index = p.freeSequences.back();
        p.freeSequences.pop_back();
    }
    SequenceRecord& s = p.sequences[index];
    const std::uint32_t generation = s.generation + 1;
    std::vector<SequenceItem> items = std::move(s.items); // keeps its capacity for the next timeline
    s = SequenceRecord{};
    s.items = std::move(items);
    s.index = index;
    s.generation = generation;
    s.active = true;
    ++p.activeSequences;
    p.running.push_back({index, generation, true});
    return Sequence(index, generation);
}

namespace {

Tween HandleOf(const TweenRecord& r) { return Tween(r.index, r.generation); }

// Puts the items in time order the first time the sequence plays. The sort is stable, so items
// with the same start keep the order in which they were added. Setting started makes AddToSequence
// refuse further tweens, which keeps the references held by PlayTimeline valid.
void Prepare(SequenceRecord& s) {
    if (s.started) return;
    std::stable_sort(s.items.begin(), s.items.end(),
                     [](const SequenceItem& a, const SequenceItem& b) { return a.start < b.start; });
    s.started = true;
}

// Brings one item of a sequence to time t of the timeline (or to its end). Answers false when the
// sequence ended inside a callback.
bool Play(SequenceRecord& s, std::uint32_t generation, SequenceItem& item, float t, bool toEnd) {
    if (item.tween == SequenceItem::kCallback) {
        // Marked before the call, so that a callback which kills its own sequence with complete
        // does not run itself again.
        item.done = true;
        if (item.callback) Call(item.callback);
        return Alive(s, generation);
    }
    TweenRecord* r = FindTween(item.tween, item.tweenGeneration);
    // A tween killed on its own counts as finished, so the rest of the timeline goes on without
    // it.
    if (!r) {
        item.done = true;
        return true;
    }
    const std::uint32_t tweenGeneration = r->generation;
    // The tween's clock is set from the timeline, not stepped: an item starting at 0.5 stands at
    // 0.25 when the timeline is at 0.75. Its own delay counts within that time, and its own
    // unscaled flag plays no part.
    const bool done = Apply(*r, toEnd ? r->Span() : t - item.start);
    // It ended inside Apply, because its object is gone, its start could not be read or its setter
    // killed it. Its completion callback must not run then.
    if (!Alive(*r, tweenGeneration)) {
        item.done = true;
        return Alive(s, generation);
    }
    if (!done) return true;
    item.done = true;
    Complete(*r);
    return Alive(s, generation);
}

// Plays the timeline up to its time t (or to its end) and completes the sequence once all is done.
void PlayTimeline(SequenceRecord& s, float t, bool toEnd) {
    const std::uint32_t generation = s.generation;
    Prepare(s);
    // A callback may complete this same sequence, which plays the timeline again inside this call.
    // The old flag is put back so that only the outermost call recycles the record and the items
    // stay in place for the outer loop.
    const bool wasBusy = s.busy;
    s.busy = true;
    bool allDone = true;
    for (std::size_t i = 0; i < s.items.size(); ++i) {
        SequenceItem& item = s.items[i];
        if (item.done) continue;
        if (!toEnd && t < item.start) {
            allDone = false;
            continue;
        }
        // A false answer means a callback ended the sequence, so the remaining items must not
        // play.
        if (!Play(s, generation, item, t, toEnd)) break;
        allDone = allDone && item.done;
    }
    s.busy = wasBusy;
    if (!Alive(s, generation)) {
        if (!s.busy) RecycleSequence(s);
        return;
    }
    // The duration is checked as well as the items, so a timeline that is longer than its last
    // item still waits out its full length.
    if (allDone && (toEnd || t >= s.duration)) {
        // Same order as in Complete: take the callback, end the sequence, then call. The callback
        // already sees the sequence as inactive.
        std::function<void()> callback = std::move(s.onComplete);
        EndSequence(s);
        if (callback) Call(callback);
    }
}

} // namespace

void Tweens::Kill(TweenRecord& r, bool complete) {
    // With its object gone there is nothing to write to, so even a completing kill ends the tween
    // without its callback.
    if (!complete || (r.linked && !r.target)) {
        EndTween(r);
        return;
    }
    const std::uint32_t generation = r.generation;
    // Span is infinite here and cannot be passed to Apply. The end value is written directly
    // instead, whatever loop or delay the tween is in, once the start value is known.
    if (r.loops < 0) {
        // An endless tween has no end of its own: it finishes its forward run.
        if (!r.started) {
            if (!ReadStart(r)) {
                EndTween(r);
                return;
            }
            r.started = true;
        }
        Write(r, 1.0f);
    } else {
        Apply(r, r.Span());
    }
    // The last write may have run a setter that killed the tween; its callback must not run in
    // that case.
    if (Alive(r, generation)) Complete(r);
}

void Tweens::Kill(SequenceRecord& s, bool complete) {
    // The time is ignored when playing to the end. Items that are already done are skipped, so
    // their callbacks do not run a second time.
    if (complete) PlayTimeline(s, 0.0f, true);
    else EndSequence(s);
}

// The position is on the record's own clock, delay included. A jump to the end or past it
// completes the tween at once rather than at the next Advance.
void Tweens::Goto(TweenRecord& r, float position) {
    const std::uint32_t generation = r.generation;
    if (Apply(r, position) && Alive(r, generation)) Complete(r);
}

bool Tweens::AddToSequence(Sequence sequence, float start, Tween tween, bool setLastStart) {
    SequenceRecord* s = Find(sequence);
    if (!s) return false;
    if (s->started) {
        Log::Error("A sequence cannot change once it plays");
        return false;
    }
    TweenRecord* r = Find(tween);
    // The first reason that applies is logged. An endless tween would give the timeline an
    // infinite length, and one whose clock has moved would be thrown back to the timeline's time.
    const char* refusal = !r                                        ? "the tween is not active"
                          : r->sequence != TweenRecord::kNoSequence ? "the tween is in a sequence already"
                          : r->loops < 0                            ? "the tween loops endlessly"
                          : r->position > 0.0f                      ? "the tween is already running"
                                                                    : nullptr;
    if (refusal) {
        Log::Error(std::string("Cannot put a tween into a sequence: ") + refusal);
        return false;
    }
    start = std::max(start, 0.0f);
    s->items.push_back({start, tween.index_, tween.generation_, {}, false});
    // From now on Advance leaves the tween to the sequence and drops its queue entry at the next
    // sweep.
    r->sequence = s->index;
    // A tween placed at 0.5 with a span of 0.8 makes the timeline at least 1.3 seconds long; a
    // shorter one leaves the length as it is.
    s->duration = std::max(s->duration, start + r->Span());
    if (setLastStart) s->lastStart = start;
    return true;
}

int Tweens::KillAll(GameObject* object) {
    // Without this check, null would match the tweens that have no target.
    if (!object) return 0;
    int killed = 0;
    for (TweenRecord& r : P().tweens)
        if (r.active && r.target.Get() == object) {
            EndTween(r);
            ++killed;
        }
    return killed;
}

void Tweens::KillAll() {
    Pool& p = P();
    // Sequences go first and take their tweens with them; the second loop ends the rest. Slots
    // that are already inactive are passed over.
    for (SequenceRecord& s : p.sequences) EndSequence(s);
    for (TweenRecord& r : p.tweens) EndTween(r);
    // During a pass Advance is still indexing this list up to a count it took earlier, so the list
    // stays and the sweep empties it.
    if (!p.advancing) p.running.clear();
}

bool Tweens::SetCapacity(int tweens, int sequences) {
    if (tweens < 0 || sequences < 0) {
        Log::Error("Tween capacity must not be negative: " + std::to_string(tweens) + " tweens, " +
                   std::to_string(sequences) + " sequences");
        return false;
    }
    Pool& p = P();
    p.freeTweens.reserve(static_cast<std::size_t>(tweens));
    p.freeSequences.reserve(static_cast<std::size_t>(sequences));
    p.running.reserve(static_cast<std::size_t>(tweens + sequences));
    // Adds only the slots that are missing. Growing from 2 to 5 creates 2, 3 and 4 and pushes them
    // as 4, 3, 2, so slot 2 is taken next. A size at or below the present one adds nothing.
    auto grow = [](auto& records, std::vector<std::uint32_t>& freeList, int wanted) {
        const auto from = static_cast<std::uint32_t>(records.size());
        for (auto i = from; i < static_cast<std::uint32_t>(wanted); ++i) records.emplace_back().index = i;
        // Descending, so that the lowest new slot is handed out first.
        for (auto i = static_cast<std::uint32_t>(wanted); i-- > from;) freeList.push_back(i);
    };
    grow(p.tweens, p.freeTweens, tweens);
    grow(p.sequences, p.freeSequences, sequences);
    return true;
}

// Counts slots, free ones included, not running tweens.
int Tweens::TweenCapacity() { return static_cast<int>(P().tweens.size()); }
int Tweens::SequenceCapacity() { return static_cast<int>(P().sequences.size()); }
int Tweens::ActiveTweens() { return P().activeTweens; }
int Tweens::ActiveSequences() { return P().activeSequences; }

void Tweens::Advance() { Advance(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

void Tweens::Advance(float scaledSeconds, float unscaledSeconds) {
    Pool& p = P();
    // A nested pass would move every clock twice and sweep the list while the outer loop is still
    // indexing it.
    if (p.advancing) {
        Log::Error("Tweens::Advance called from inside a tween callback; ignored");
        return;
    }
    p.advancing = true;
    // Tweens started by callbacks in this pass wait for the next one.
    const std::size_t count = p.running.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, because a callback that starts a tween can reallocate the list.
        const Running entry = p.running[i];
        if (entry.sequence) {
            SequenceRecord& s = p.sequences[entry.index];
            if (!Alive(s, entry.generation)) continue;
            s.position += s.unscaled ? unscaledSeconds : scaledSeconds;
            // Time beyond the delay is not lost: with a delay of 1, a position of 0.9 and a frame
            // of 0.2, the timeline starts at 0.1.
            if (s.position >= s.delay) PlayTimeline(s, s.position - s.delay, false);
            continue;
        }
        TweenRecord& r = p.tweens[entry.index];
        if (!Alive(r, entry.generation) || r.sequence != TweenRecord::kNoSequence) continue;
        if (Apply(r, r.position + (r.unscaled ? unscaledSeconds : scaledSeconds)) && Alive(r, entry.generation))
            Complete(r);
    }
    p.advancing = false;
    // Done once after the loop so that indices stay valid during it. The entries that remain keep
    // their start order.
    std::erase_if(p.running, [&p](const Running& e) {
        if (e.sequence) return !Alive(p.sequences[e.index], e.generation);
        const TweenRecord& r = p.tweens[e.index];
        return !Alive(r, e.generation) || r.sequence != TweenRecord::kNoSequence;
    });
    // A tween whose clock runs changes the next frame (a delayed one may only wait, but not for long).
    const bool timeRuns = Time::TimeScale() > 0.0f;
    for (const Running& e : p.running)
        if (timeRuns || (e.sequence ? p.sequences[e.index].unscaled : p.tweens[e.index].unscaled)) {
            FrameActivity::KeepAwake();
            break;
        }
}

} // namespace engine
