#pragma once
// A handle to a timeline of tweens and callbacks that plays as one. The sequence takes over the tweens
// it is given: they run on the sequence's clock, not their own. Build it before it first advances;
// changes after that are refused with a log line.
//
//   Tweens::CreateSequence().Append(a).Join(b).AppendInterval(0.2f).AppendCallback(done);
#include <cstdint>
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence {
public:
    Sequence() = default;
    // Handles are made by the pool; a made-up one is simply inactive.
    Sequence(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

    // At the end of the timeline.
    Sequence& Append(Tween tween);
    // At the same time as the tween appended or inserted last.
    Sequence& Join(Tween tween);
    // At seconds from the sequence's start.
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    Sequence& SetDelay(float seconds);
    Sequence& SetUpdate(bool unscaled);
    // Runs once, after every tween and callback of the timeline.
    Sequence& OnComplete(std::function<void()> callback);

    // The timeline's length in seconds, without the sequence's own delay.
    float Duration() const;
    // Without complete the sequence and the tweens it still holds stop where they are; with it every
    // remaining tween jumps to its end and every remaining callback runs, in timeline order.
    void Kill(bool complete = false);
    bool IsActive() const;

    bool operator==(const Sequence&) const = default;

private:
    friend class Tweens;

    std::uint32_t index_ = UINT32_MAX;
    std::uint32_t generation_ = 0;
};

} // namespace engine
