/*
 * Applies settings straight to the pool's record, found again by slot and generation on each call.
 * Delay, loops and jumps are refused inside a sequence, because its length was computed from the
 * tween's span and its clock sets the position. Kill and Goto hand over to Tweens, where the
 * setter and the completion callback may run before the call returns.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Timing belongs to the sequence once a tween is in one.
bool TimingFree(const TweenRecord& r, const char* what) {
    if (r.sequence == TweenRecord::kNoSequence) return true;
    Log::Error(std::string("Cannot change the ") + what + " of a tween inside a sequence");
    return false;
}

} // namespace

Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* r = Tweens::Find(*this); r && TimingFree(*r, "delay")) {
        r->delay = Tweens::CheckedSeconds(seconds, "Tween delay");
    }
    return *this;
}

Tween& Tween::SetEase(EaseType ease) {
    if (TweenRecord* r = Tweens::Find(*this)) r->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenRecord* r = Tweens::Find(*this); r && TimingFree(*r, "loops")) {
        // Keeps a finite count at 1 or more, so the last loop's number, loops - 1, cannot fall
        // below 0.
        r->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenRecord* r = Tweens::Find(*this)) r->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (TweenRecord* r = Tweens::Find(*this)) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::LinkTo(GameObject* object) {
    TweenRecord* r = Tweens::Find(*this);
    if (!r) return *this;
    if (r->property != TweenProperty::Value) {
        Log::Error("Only value tweens take a link; the others live and die with their target");
        return *this;
    }
    // A null object removes an earlier link: with linked false the tween runs on without a target.
    r->target = object;
    r->linked = object != nullptr;
    return *this;
}

Tween& Tween::Goto(float seconds) {
    // Position counts from creation, so the delay is added: with a delay of 0.5, Goto(1) moves to
    // 1.5. Negative seconds land on the start.
    if (TweenRecord* r = Tweens::Find(*this); r && TimingFree(*r, "time"))
        Tweens::Goto(*r, r->delay + std::max(seconds, 0.0f));
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenRecord* r = Tweens::Find(*this)) Tweens::Kill(*r, complete);
}

bool Tween::IsActive() const { return Tweens::Find(*this) != nullptr; }

} // namespace engine
