/*
 * Builds a timeline by writing into the pool's record, looked up again on each call, so a stale
 * handle changes nothing and chaining still works. Items go at the current end, at lastStart or at
 * a given time, and duration stretches to cover them. Tweens pass through Tweens::AddToSequence,
 * which makes its own checks; callbacks and intervals are screened by Editable.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/tween/SequenceRecord.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// The timeline is fixed once the sequence first advances.
SequenceRecord* Editable(SequenceRecord* s) {
    // Playback sorts the items and walks them by index, so adding one later would break the order
    // and could move items in use.
    if (s && s->started) {
        Log::Error("A sequence cannot change once it plays");
        return nullptr;
    }
    return s;
}

// Takes null from a stale handle or from Editable's refusal. The length is a maximum, not a sum:
// in a 2 second timeline a callback at 0.5 leaves 2, one at 3 makes it 3.
void AddCallback(SequenceRecord* s, float at, std::function<void()> callback) {
    if (!s) return;
    SequenceItem item;
    item.start = at;
    item.callback = std::move(callback);
    s->items.push_back(std::move(item));
    s->duration = std::max(s->duration, at);
}

} // namespace

Sequence& Sequence::Append(Tween tween) {
    if (SequenceRecord* s = Tweens::Find(*this)) Tweens::AddToSequence(*this, s->duration, tween, true);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    // Leaves lastStart as it is, so several joins in a row share one start.
    if (SequenceRecord* s = Tweens::Find(*this)) Tweens::AddToSequence(*this, s->lastStart, tween, false);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    Tweens::AddToSequence(*this, Tweens::CheckedSeconds(atSeconds, "Sequence insert time"), tween, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Adds length without an item: a later Join still starts beside the last tween, and an
    // interval at the end holds back completion.
    if (SequenceRecord* s = Editable(Tweens::Find(*this)))
        s->duration += Tweens::CheckedSeconds(seconds, "Sequence interval");
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    SequenceRecord* s = Editable(Tweens::Find(*this));
    AddCallback(s, s ? s->duration : 0.0f, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    const float at = Tweens::CheckedSeconds(atSeconds, "Sequence callback time");
    AddCallback(Editable(Tweens::Find(*this)), at, std::move(callback));
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    if (SequenceRecord* s = Editable(Tweens::Find(*this))) s->delay = Tweens::CheckedSeconds(seconds, "Sequence delay");
    return *this;
}

Sequence& Sequence::SetUpdate(bool unscaled) {
    // Allowed during play, since it picks the clock for the coming steps and leaves the timeline
    // alone.
    if (SequenceRecord* s = Tweens::Find(*this)) s->unscaled = unscaled;
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    if (SequenceRecord* s = Tweens::Find(*this)) s->onComplete = std::move(callback);
    return *this;
}

float Sequence::Duration() const {
    const SequenceRecord* s = Tweens::Find(*this);
    return s ? s->duration : 0.0f;
}

void Sequence::Kill(bool complete) {
    if (SequenceRecord* s = Tweens::Find(*this)) Tweens::Kill(*s, complete);
}

bool Sequence::IsActive() const { return Tweens::Find(*this) != nullptr; }

} // namespace engine
