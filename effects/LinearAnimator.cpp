/*
 * Plays a list of running animations on one target. StartAnimator adds entries, Update passes each
 * to Advance with the frame's time and erases those that end, and Advance samples the entry's
 * curve and writes the value. Entries name their curve by index into animatorSets, so several can
 * share one. The codecs at the end read both kinds of record from JSON.
 */
#include "effects/LinearAnimator.h"

#include <algorithm>

#include "core/Global.h"
#include "engine/anim/AnimationCurveField.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/time/FrameActivity.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

void LinearAnimator::RegisterType() {
    engine::TypeRegistry::Register<LinearAnimator>("LinearAnimator")
        .Field("animatorSets", &LinearAnimator::animatorSets)
        .Field("animList", &LinearAnimator::animList)
        .Field("targets", &LinearAnimator::targets)
        .Method("Finish", &LinearAnimator::Finish);
}

void LinearAnimator::Start() {
    // Filled in only when the list is empty: a first entry that is listed but refers to nothing
    // leaves the animator idle.
    if (targets.empty()) targets.push_back(gameObject());
}

// Adds a one-shot entry at time zero. One already running on the same axis is not replaced, and
// looping entries come only from animList itself.
void LinearAnimator::StartAnimator(int animatorSet, eAnimateAxis axis, float duration, bool flipped) {
    if (animatorSet < 0 || animatorSet >= static_cast<int>(animatorSets.size())) {
        Global::DebugLogError("LinearAnimator on " + gameObject()->name() + ": no animator set " +
                              std::to_string(animatorSet));
        return;
    }
    animList.push_back({animatorSet, axis, duration, flipped, false, 0.0f});
}

// Moves the entries that use set i to their end instead of erasing them, so the next Update still
// writes the curve's last value before they go. A looping entry wraps there and plays on.
void LinearAnimator::Finish(int i) {
    for (LinearAnim& anim : animList)
        if (anim.animatorSet == i) anim.__time = anim.duration;
}

void LinearAnimator::Update() {
    if (targets.empty()) return;
    engine::GameObject* target = targets.front().Get();
    if (!target) return; // the target is gone: nothing to drive, and no time passes
    const float dt = engine::Time::DeltaTime();
    if (!animList.empty()) engine::FrameActivity::KeepAwake();
    // An ended animation is erased in place, so the next one moves into its slot and is still handled.
    for (std::size_t i = 0; i < animList.size();) {
        if (Advance(animList[i], *target, dt)) ++i;
        else animList.erase(animList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

bool LinearAnimator::Advance(LinearAnim& anim, engine::GameObject& target, float dt) {
    anim.__time += dt;
    if (anim.__time >= anim.duration) {
        // Subtracting keeps the overshoot, so a loop does not drift: with duration 1, 0.95 plus a
        // step of 0.1 goes on from 0.05. A one-shot is held at its duration, so its last write
        // samples the curve at 1.
        if (anim.looping) anim.__time -= anim.duration;
        else anim.__time = anim.duration;
    }
    // Worked out before the index check below, so an entry with a bad set index still runs out and
    // leaves the list.
    const bool ended = !anim.looping && anim.__time >= anim.duration;
    if (anim.animatorSet < 0 || anim.animatorSet >= static_cast<int>(animatorSets.size())) return !ended;
    // A pass of no length shows its end (its start when it loops, as it wraps at once).
    float t = anim.duration > 0 ? anim.__time / anim.duration : (anim.looping ? 0.0f : 1.0f);
    // With no duration to subtract, the time would otherwise grow by dt every frame.
    if (anim.looping && anim.duration <= 0) anim.__time = 0;
    // A loop sheds one duration per frame, so after a very long frame its time can still be past
    // the end; the value then holds at the curve's end.
    t = std::clamp(t, 0.0f, 1.0f);
    const LinearAnimatorSet& set = animatorSets[static_cast<std::size_t>(anim.animatorSet)];
    const float v = set.linearAnim.Evaluate(t) * set.scale;
    engine::Transform& tt = *target.transform();
    switch (anim.axis) {
    case eAnimateAxis::eAA_X: {
        // Y and z are read from the animator's own object, so a separate target takes that
        // object's local y and z. Only this axis heeds flipped.
        const engine::Vector3 own = transform()->localPosition();
        tt.SetLocalPosition({anim.flipped ? -v : v, own.y, own.z});
        break;
    }
    case eAnimateAxis::eAA_SCALE: tt.SetLocalScale({v, v, v}); break;
    case eAnimateAxis::eAA_ALPHA: {
        // The accessor belongs to the UI, which builds on these helpers: it is found by its registered
        // name and written through the alpha hook it installs, as fades are.
        static const engine::TypeInfo* accessorType = nullptr; // looked up once it is registered
        if (!accessorType) accessorType = engine::TypeRegistry::Find("AlphaAccessor");
        const bool hasAccessor = accessorType && target.GetComponent(*accessorType);
        Global::Assert(hasAccessor, "Need an AlphaAccessor on this object: " + target.name());
        const engine::Tweens::AlphaHook& hook = engine::Tweens::alphaHook();
        // A curve may overshoot: alpha is limited to 0 to 1, while position and scale take the
        // value as it is.
        if (hasAccessor && hook.set) hook.set(target, std::clamp(v, 0.0f, 1.0f));
        break;
    }
    default: break; // y and z drive nothing
    }
    return !ended;
}

namespace engine {

bool FieldCodec<LinearAnimator::LinearAnimatorSet>::Read(const nlohmann::json& j, LinearAnimator::LinearAnimatorSet& v,
                                                         FieldReader& r) {
    // The comma stores the message and then returns false. Absent keys leave what v already holds,
    // such as a scale of 1.
    if (!j.is_object()) return r.error = "expected an object with linearAnim and scale", false;
    if (j.contains("linearAnim") && !FieldCodec<AnimationCurve>::Read(j["linearAnim"], v.linearAnim, r)) return false;
    if (j.contains("scale") && !FieldCodec<float>::Read(j["scale"], v.scale, r)) return false;
    return true;
}

bool FieldCodec<LinearAnimator::LinearAnim>::Read(const nlohmann::json& j, LinearAnimator::LinearAnim& v,
                                                  FieldReader& r) {
    if (!j.is_object()) return r.error = "expected an animation object", false;
    // Walks the keys that are given instead of asking for the known ones, so a misspelt field
    // fails the read.
    for (const auto& [key, value] : j.items()) {
        bool ok = true;
        if (key == "animatorSet") ok = FieldCodec<int>::Read(value, v.animatorSet, r);
        else if (key == "axis") ok = FieldCodec<LinearAnimator::eAnimateAxis>::Read(value, v.axis, r);
        else if (key == "duration") ok = FieldCodec<float>::Read(value, v.duration, r);
        else if (key == "flipped") ok = FieldCodec<bool>::Read(value, v.flipped, r);
        else if (key == "looping") ok = FieldCodec<bool>::Read(value, v.looping, r);
        else return r.error = "unknown animation field " + key, false;
        // Puts the field's name before the inner message, so the error tells which value was bad.
        if (!ok) return r.error = key + ": " + r.error, false;
    }
    return true;
}

} // namespace engine
