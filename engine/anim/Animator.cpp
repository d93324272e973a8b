/*
 * Plays a controller's states on an object. Each Advance takes at most one transition, moves the
 * state's clock, writes the clip's pose through bindings that Bind resolved earlier, and then
 * raises the events the clock passed. Parameter values, slots and bindings are found by index in
 * the controller's own order, so they are rebuilt when the controller changes. Switching objects
 * off and raising events run other components' code, which may disable, redirect or free this
 * animator; epoch_ and a Ref to itself let the step notice and stop.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/CallMethod.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"

namespace engine {

void Animator::RegisterType() {
    TypeRegistry::Register<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("updateMode", &Animator::updateMode)
        .Field("keepStateOnDisable", &Animator::keepStateOnDisable)
        .Field("speed", &Animator::speed)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger);
}

namespace {

// A step that spans more loops than this (a tiny looping clip at a huge speed) raises the events of
// the last ones only, rather than stalling the frame.
constexpr int kMaxLoopsPerStep = 8;

} // namespace

// The system's list holds raw pointers, so an animator that is still registered has to take itself
// out before its memory goes.
Animator::~Animator() {
    if (systemIndex_ >= 0) AnimationSystem::Unregister(this);
}

// The name is kept even if the load fails, which later keeps ParameterOfType from logging each
// call. A failed load also drops the previous controller. An empty name removes the controller and
// counts as success.
bool Animator::SetController(const std::string& assetName) {
    controller = assetName;
    std::shared_ptr<const AnimatorController> asset = assetName.empty() ? nullptr : AnimatorController::Load(assetName);
    SetController(asset);
    return asset != nullptr || assetName.empty();
}

// Bindings point at tracks inside the old controller's clips, so they are dropped along with it.
// Clearing bindingReported_ lets problems with the new controller be logged. An animator that is
// not registered is left unbound here, since OnEnable binds it.
void Animator::SetController(std::shared_ptr<const AnimatorController> asset) {
    controller_ = std::move(asset);
    bindingReported_ = false;
    bindings_.clear();
    slots_.clear();
    eventReported_.clear();
    ResetToDefault();
    if (systemIndex_ >= 0) Bind();
}

void Animator::ResetToDefault() {
    // Raised even when there is no controller, so that a step in progress stops after a handler
    // has removed it.
    ++epoch_;
    values_.clear();
    if (!controller_) return;
    // One value per parameter, in the controller's order, so an index from FindParameter also fits
    // values_. Triggers start unset whatever their default says.
    for (const AnimatorParameter& p : controller_->Parameters())
        values_.push_back(p.type == ParameterType::Bool && p.defaultValue ? 1 : 0);
    EnterState(controller_->DefaultState(), 0);
}

// Shared check of the setters: returns an index valid for values_, or -1 if the name is unknown or
// of the other type. call is the setter's name for the log line.
int Animator::ParameterOfType(const std::string& name, ParameterType type, const char* call) const {
    if (!controller_) {
        // A named controller that is not loaded yet belongs to an object that has never been active (or
        // its load failed and was reported then): such an animator runs nothing, so the value has no
        // effect and is no fault of the caller's.
        if (controller.empty()) Log::Error(call + (" \"" + name + "\" on " + ToString() + ": it has no controller"));
        return -1;
    }
    int index = controller_->FindParameter(name);
    if (index < 0 || controller_->Parameters()[static_cast<std::size_t>(index)].type != type) {
        Log::Error(call + (" \"" + name + "\" on " + ToString() + ": " + controller_->Source() + " has no " +
                           (type == ParameterType::Trigger ? "trigger" : "bool") + " of that name"));
        return -1;
    }
    return index;
}

bool Animator::SetTrigger(const std::string& name) {
    int index = ParameterOfType(name, ParameterType::Trigger, "SetTrigger");
    if (index < 0) return false;
    values_[static_cast<std::size_t>(index)] = 1;
    return true;
}

bool Animator::ResetTrigger(const std::string& name) {
    int index = ParameterOfType(name, ParameterType::Trigger, "ResetTrigger");
    if (index < 0) return false;
    values_[static_cast<std::size_t>(index)] = 0;
    return true;
}

bool Animator::SetBool(const std::string& name, bool value) {
    int index = ParameterOfType(name, ParameterType::Bool, "SetBool");
    if (index < 0) return false;
    values_[static_cast<std::size_t>(index)] = value ? 1 : 0;
    return true;
}

// The type is not checked, so a trigger's name tells whether that trigger is still waiting to be
// spent. Unknown names read false without a log line.
bool Animator::GetBool(std::string_view name) const {
    int index = controller_ ? controller_->FindParameter(name) : -1;
    return index >= 0 && values_[static_cast<std::size_t>(index)] != 0;
}

std::span<const AnimatorParameter> Animator::Parameters() const {
    // A disabled animator shows no parameters, so HasParameter answers false for it, although the
    // setters still accept the same names.
    if (!controller_ || !isActiveAndEnabled()) return {};
    return controller_->Parameters();
}

bool Animator::HasParameter(std::string_view name) const {
    for (const AnimatorParameter& p : Parameters())
        if (p.name == name) return true;
    return false;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return controller_ ? controller_->States()[static_cast<std::size_t>(state_)].name : none;
}

// Missing clips and clips of length 0 count as one second long, so dividing by the result is
// defined and exit times still have a clock to run on. The caller must have checked controller_.
float Animator::StateLength() const {
    const AnimationClip* clip = controller_->States()[static_cast<std::size_t>(state_)].clip.get();
    return clip && clip->Length() > 0 ? clip->Length() : 1.0f;
}

bool Animator::StateLoops() const {
    const AnimationClip* clip = controller_->States()[static_cast<std::size_t>(state_)].clip.get();
    return clip && clip->Loops();
}

// Whole loops plus the fraction of the current one: 0.5 s into the third pass of a 2 s loop is 2 +
// 0.25 = 2.25. A state that does not loop keeps loops_ at 0 while time_ runs on past the clip's
// end, so its value can exceed 1 as well.
float Animator::NormalisedTime() const {
    if (!controller_) return 0;
    return static_cast<float>(loops_) + time_ / StateLength();
}

bool Animator::Play(const std::string& state, int layer, float normalisedTime) {
    if (layer != 0) {
        Log::Error("Play \"" + state + "\" on " + ToString() + ": there is no layer " + std::to_string(layer));
        return false;
    }
    int index = controller_ ? controller_->FindState(state) : -1;
    if (index < 0) {
        Log::Error("Play \"" + state + "\" on " + ToString() + ": " +
                   (controller_ ? controller_->Source() + " has no such state" : std::string("it has no controller")));
        return false;
    }
    // Negative, NaN and infinite start times all enter at 0; EnterState relies on a finite value
    // of at least 0.
    EnterState(index, std::isfinite(normalisedTime) ? std::max(normalisedTime, 0.0f) : 0.0f);
    return true;
}

void Animator::EnterState(int state, float normalisedTime) {
    ++epoch_;
    state_ = state;
    // For a 2 s clip entered at 2.25, a looping state gets loops_ = 2 and time_ = 0.5, while one
    // that does not loop gets time_ = 4.5. The 1e9 cap keeps the conversion to int in range.
    if (StateLoops()) {
        float whole = std::floor(normalisedTime);
        loops_ = static_cast<int>(std::min(whole, 1e9f));
        time_ = (normalisedTime - whole) * StateLength();
    } else {
        loops_ = 0;
        time_ = normalisedTime * StateLength();
    }
    stepFromNorm_ = normalisedTime;
    // Makes the next step include events exactly at the entry time, which it would otherwise take
    // as already raised.
    startPending_ = true;
    // Before the first Bind there are no slots and nothing to reset. SIZE_MAX matches no real key,
    // so the stepped tracks are written again on entry even if another state changed the same
    // properties meanwhile.
    if (static_cast<std::size_t>(state) < slots_.size()) {
        const StateSlot& slot = slots_[static_cast<std::size_t>(state)];
        for (std::size_t i = 0; i < slot.bindingCount; ++i) bindings_[slot.firstBinding + i].lastStep = SIZE_MAX;
    }
}

void Animator::Awake() {
    // A controller already set from code wins over the name in the field.
    if (!controller_ && !controller.empty()) SetController(controller);
}

void Animator::OnEnable() {
    // Rebound at every enable: children may have been added or replaced while the object was off.
    Bind();
    // Comes after Bind because Step indexes slots_ without a check, and registered animators are
    // the ones that get advanced.
    AnimationSystem::Register(this);
}

void Animator::OnDisable() {
    AnimationSystem::Unregister(this);
    // The reset discards parameter values too, so a trigger set before the disable is lost unless
    // keepStateOnDisable is on.
    if (!keepStateOnDisable) ResetToDefault();
}

// Lays the tracks of all states end to end in bindings_, with one slot per state marking its range
// and its first event. Two states with 3 tracks and 2 events, then 1 track and 4 events, get slots
// {0, 3, 0} and {3, 1, 2}. A state without a clip still gets a slot, so that state_ can index
// slots_.
void Animator::Bind() {
    bindings_.clear();
    slots_.clear();
    if (!controller_) return;
    std::size_t events = 0;
    for (const AnimatorState& state : controller_->States()) {
        StateSlot slot{bindings_.size(), 0, events};
        if (const AnimationClip* clip = state.clip.get()) {
            for (const ClipTrack& track : clip->Tracks()) {
                // Added even if the track cannot be bound, because a slot's range assumes one
                // binding per track.
                bindings_.emplace_back();
                BindTrack(*clip, track, bindings_.back());
            }
            slot.bindingCount = clip->Tracks().size();
            events += clip->Events().size();
        }
        slots_.push_back(slot);
    }
    // Kept across enables: each missing method is reported once for as long as the controller stays.
    if (!bindingReported_) eventReported_.assign(events, 0);
    bindingReported_ = true;
}

void Animator::ReportBinding(const AnimationClip& clip, const ClipTrack& track, std::string_view reason) {
    if (bindingReported_) return;
    Log::Error(clip.Source() + ":" + std::to_string(track.line) + ": on " + ToString() + ", " + std::string(reason) +
               "; the track does nothing");
}

// target is set last, so each early return leaves a binding that ApplyPose skips.
void Animator::BindTrack(const AnimationClip& clip, const ClipTrack& track, TrackBinding& binding) {
    binding.track = &track;
    Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
    if (!target) return ReportBinding(clip, track, "no child \"" + track.path + "\"");
    const std::string& name = target->gameObject()->name();
    bool anchored =
        track.property == TrackProperty::AnchoredPositionX || track.property == TrackProperty::AnchoredPositionY;
    if (anchored && !target->rect()) return ReportBinding(clip, track, "\"" + name + "\" has no UI rectangle");
    AnimatedChannel channel;
    if (track.Channel(channel)) {
        // The first live component that offers the channel is taken. property is a raw pointer to
        // the same component as sink, which is why ApplyPose tests sink before using it.
        for (const auto& c : target->gameObject()->Components()) {
            auto* property = dynamic_cast<AnimatedProperty*>(c.get());
            if (property && !c->IsDestroyed() && property->HasAnimatedChannel(channel)) {
                binding.sink = c.get();
                binding.property = property;
                break;
            }
        }
        if (!binding.property)
            return ReportBinding(clip, track, "\"" + name + "\" has nothing that shows that property");
    }
    binding.target = target->gameObject();
}

void Animator::Advance(float deltaTime) {
    if (!controller_) return;
    // Held for the call: a handler may replace the controller, and this frame's references must outlive that.
    std::shared_ptr<const AnimatorController> hold = controller_;
    Ref<Animator> self(this);
    // Transitions come before the step, so a state entered now already moves by this frame's time,
    // at its own speed read below.
    EvaluateTransitions();
    const float stateSpeed = controller_->States()[static_cast<std::size_t>(state_)].speed;
    float seconds = deltaTime * speed * stateSpeed;
    // Negative and NaN products become 0: time does not run backwards, but a zero step still
    // writes the pose and raises events waiting at the entry point.
    Step(seconds > 0 ? seconds : 0.0f, self);
}

// Tells whether a coming Advance could change something, without spending triggers. An exit time
// counts while the clock runs even if the transition's conditions fail at present, so the answer
// can be true when nothing will happen.
bool Animator::IsMoving() const {
    if (!controller_) return false;
    const bool loops = StateLoops();
    for (const AnimatorTransition& t : controller_->AnyStateTransitions())
        if (t.to != state_ && Holds(t, loops)) return true;
    const AnimatorState& state = controller_->States()[static_cast<std::size_t>(state_)];
    const bool clockRuns = speed * state.speed > 0 && (updateMode == UpdateMode::Unscaled || Time::TimeScale() > 0.0f);
    for (const AnimatorTransition& t : state.transitions) {
        if (Holds(t, loops)) return true;
        // An exit time still ahead is reached as the clock runs.
        if (clockRuns && t.HasExitTime()) return true;
    }
    const AnimationClip* clip = state.clip.get();
    if (!clockRuns || !clip) return false;
    // A clip of length 0 would fail the time test at the end before its pose had been written
    // once.
    if (startPending_) return true;
    if (loops) return !clip->Tracks().empty() || !clip->Events().empty();
    return time_ < clip->Length();
}

// All conditions must match, and an empty list matches. An exit time is tested against the span of
// the last step, from stepFromNorm_ to the present time; without a loop it goes on holding once
// passed.
bool Animator::Holds(const AnimatorTransition& transition, bool loops) const {
    for (const AnimatorCondition& c : transition.conditions) {
        bool value = values_[static_cast<std::size_t>(c.parameter)] != 0;
        if (value != c.value) return false;
    }
    if (!transition.HasExitTime()) return true;
    const float now = NormalisedTime(), before = stepFromNorm_, exit = transition.exitTime;
    if (now < exit) return false;
    // With an exit time of 0.75 in a looping state, a step from 1.5 to 1.8 gives floor(1.05) = 1
    // against floor(0.75) = 0 and holds; the next, from 1.8 to 2.2, gives 1 against 1 and does
    // not.
    if (!loops || before < exit) return true;
    // Reached on an earlier loop: again only when this step passed the same point of a later loop.
    return std::floor(now - exit) > std::floor(before - exit);
}

// The first transition that holds wins, with the any-state list tried before the state's own. Only
// the triggers of a transition that held are spent; bools keep their values.
void Animator::EvaluateTransitions() {
    const bool loops = StateLoops();
    const AnimatorTransition* fired = nullptr;
    auto consume = [this](const AnimatorTransition& t) {
        for (const AnimatorCondition& c : t.conditions)
            if (controller_->Parameters()[static_cast<std::size_t>(c.parameter)].type == ParameterType::Trigger)
                values_[static_cast<std::size_t>(c.parameter)] = 0;
    };
    for (const AnimatorTransition& t : controller_->AnyStateTransitions()) {
        if (!Holds(t, loops)) continue;
        consume(t);
        // Asked for the state it is in: the triggers are spent and the state plays on, so a bool that
        // stays true does not restart it every frame nor block the state's own transitions.
        if (t.to == state_) continue;
        fired = &t;
        break;
    }
    if (!fired) {
        for (const AnimatorTransition& t : controller_->States()[static_cast<std::size_t>(state_)].transitions) {
            if (!Holds(t, loops)) continue;
            consume(t);
            fired = &t;
            break;
        }
    }
    // Left until both lists have been walked, because EnterState changes the state_ they are
    // compared with and chosen by.
    if (fired) EnterState(fired->to, 0);
}

// self is tested first, since the other two are members that a freed animator no longer has. A
// negative index means it was switched off, and a changed epoch means another state was entered or
// the controller replaced.
bool Animator::StillOurs(const Ref<Animator>& self, std::uint32_t epoch) const {
    return self && systemIndex_ >= 0 && epoch_ == epoch;
}

// Returns false when a call-out ended the step early; the caller must then leave the members
// alone.
bool Animator::Step(float seconds, const Ref<Animator>& self) {
    const std::uint32_t epoch = epoch_;
    const AnimatorState& state = controller_->States()[static_cast<std::size_t>(state_)];
    const float length = StateLength();
    const bool loops = StateLoops();
    const float from = time_;
    const int fromLoops = loops_;
    const bool includeFrom = startPending_;
    startPending_ = false;
    // Taken before time_ moves, so that Holds in the next frame can compare both ends of this
    // step.
    stepFromNorm_ = NormalisedTime();
    time_ += seconds;
    if (loops && time_ >= length) {
        // With length 2, time_ 1.5 and a step of 3 s, time_ reaches 4.5: two loops are added and
        // 0.5 remains. The clamp catches rounding that would leave the remainder below 0 or at the
        // full length.
        float whole = std::floor(time_ / length);
        loops_ += static_cast<int>(std::min(whole, 1e9f));
        time_ = std::clamp(time_ - whole * length, 0.0f, std::nextafter(length, 0.0f));
    }
    const AnimationClip* clip = state.clip.get();
    if (!clip) return true;
    // A copy: a call-out that re-enables this animator rebuilds the slots.
    const StateSlot slot = slots_[static_cast<std::size_t>(state_)];
    // The pose is written before the events, so handlers see the object as it stands at the end of
    // the step. Capping at the length holds the last pose of a clip that does not loop.
    if (!ApplyPose(slot, std::min(time_, clip->Length()), self, epoch)) return false;
    if (clip->Events().empty()) return true;

    // Events over the step, loop by loop: the end of a loop and the start of the next are both raised.
    const float end = clip->Length();
    // Once a clip that does not loop has run out, from and to both equal its end and includeFrom
    // is false, so an event at the very end is not raised again.
    if (!loops || loops_ == fromLoops)
        return RaiseEvents(*clip, slot.firstEvent, std::min(from, end), std::min(time_, end), includeFrom, self, epoch);
    int passed = loops_ - fromLoops;
    // Going from 1.5 to 4.5 in a 2 s loop passes two ends: the rest of the first loop, one whole
    // loop, then 0 to 0.5. Above the limit, say 20 loops passed, the rest of the first is dropped
    // and 7 whole loops plus the last partial one are raised.
    if (passed <= kMaxLoopsPerStep) {
        if (!RaiseEvents(*clip, slot.firstEvent, std::min(from, end), end, includeFrom, self, epoch)) return false;
        --passed;
    } else {
        passed = kMaxLoopsPerStep - 1;
    }
    for (int i = 0; i < passed; ++i)
        if (!RaiseEvents(*clip, slot.firstEvent, 0, end, true, self, epoch)) return false;
    return RaiseEvents(*clip, slot.firstEvent, 0, std::min(time_, end), true, self, epoch);
}

bool Animator::ApplyPose(const StateSlot& slot, float clipTime, const Ref<Animator>& self, std::uint32_t epoch) {
    // Active flags go last: switching an object off (this one, even) calls out into other components.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < slot.bindingCount; ++i) {
            // Fetched by index each time round, because SetActive below can lead to a re-enable,
            // and Bind then rebuilds the array.
            TrackBinding& b = bindings_[slot.firstBinding + i];
            const ClipTrack& track = *b.track;
            GameObject* target = b.target.Get();
            if (!target || (track.property == TrackProperty::Active) != (pass == 1)) continue;
            if (track.IsStepped()) {
                std::size_t step = track.StepAt(clipTime);
                // Stepped values are written only when the key in force changes, so a change made
                // elsewhere between two keys is left standing. lastStep is stored before the
                // call-out, after which b may no longer exist.
                if (step == b.lastStep) continue;
                b.lastStep = step;
                if (track.property == TrackProperty::Sprite) {
                    if (b.sink) b.property->SetAnimatedSprite(track.steps[step].sprite);
                    continue;
                }
                target->SetActive(track.steps[step].active);
                if (!StillOurs(self, epoch)) return false;
                continue;
            }
            const float v = track.curve.Evaluate(clipTime);
            Transform* t = target->transform();
            // Read afresh for each track, since a track replaces one component and must keep what
            // an earlier track wrote to the others.
            Vector3 p = t->localPosition(), s = t->localScale();
            switch (track.property) {
            case TrackProperty::LocalPositionX: t->SetLocalPosition({v, p.y, p.z}); break;
            case TrackProperty::LocalPositionY: t->SetLocalPosition({p.x, v, p.z}); break;
            case TrackProperty::LocalPositionZ: t->SetLocalPosition({p.x, p.y, v}); break;
            case TrackProperty::AnchoredPositionX: t->rect()->anchoredPosition.x = v; break;
            case TrackProperty::AnchoredPositionY: t->rect()->anchoredPosition.y = v; break;
            case TrackProperty::LocalScaleX: t->SetLocalScale({v, s.y, s.z}); break;
            case TrackProperty::LocalScaleY: t->SetLocalScale({s.x, v, s.z}); break;
            case TrackProperty::LocalScaleZ: t->SetLocalScale({s.x, s.y, v}); break;
            case TrackProperty::LocalRotationZ: {
                Vector3 e = t->localEulerAngles();
                t->SetLocalEulerAngles({e.x, e.y, v});
                break;
            }
            case TrackProperty::Alpha:
                if (b.sink) b.property->SetAnimatedFloat(AnimatedChannel::Alpha, v);
                break;
            case TrackProperty::ColorR:
            case TrackProperty::ColorG:
            case TrackProperty::ColorB:
            case TrackProperty::ColorA: {
                if (!b.sink) break;
                Color c = b.property->AnimatedColor();
                // Relies on ColorR to ColorA following each other in the enum in this order:
                // ColorB is 2 past ColorR and so selects c.b.
                float* channel[] = {&c.r, &c.g, &c.b, &c.a};
                *channel[static_cast<int>(track.property) - static_cast<int>(TrackProperty::ColorR)] = v;
                b.property->SetAnimatedColor(c);
                break;
            }
            case TrackProperty::Active:
            case TrackProperty::Sprite: break;
            }
        }
    }
    return true;
}

// Raises the events after from, up to and including to; includeFrom adds those exactly at from. A
// step ending at 0.5 thus raises an event at 0.5, and the next step, starting there, skips it. The
// early break needs the events in time order.
bool Animator::RaiseEvents(const AnimationClip& clip, std::size_t firstEvent, float from, float to, bool includeFrom,
                           const Ref<Animator>& self, std::uint32_t epoch) {
    const std::vector<ClipEvent>& events = clip.Events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const ClipEvent& e = events[i];
        if (e.time > to) break;
        if (e.time < from || (e.time == from && !includeFrom)) continue;
        // A handler may set what the next frame acts on, so that frame must come.
        FrameActivity::KeepAwake();
        bool called = CallMethod(*gameObject(), e.method, e.arg);
        if (!self) return false; // the handler freed the object at once (a scene unloaded)
        if (!called && !eventReported_[firstEvent + i]) {
            eventReported_[firstEvent + i] = 1;
            Log::Error(clip.Source() + ":" + std::to_string(e.line) + ": no component on \"" + gameObject()->name() +
                       "\" has the event method \"" + e.method + "\"; the event is skipped");
        }
        // Checked after every event: if a handler called Play, the remaining events belong to a
        // state that has been left.
        if (!StillOurs(self, epoch)) return false;
    }
    return true;
}

void RegisterAnimTypes() { Animator::RegisterType(); }

} // namespace engine
