#pragma once
// A handle to one running tween. Tweens live in the Tweens pool; a handle is a slot and a generation,
// so a handle kept after its tween ended (completed, killed, or its target destroyed) reads as
// inactive and every setter on it does nothing.
//
//   Tweens::LocalScale(t, 1.5f, 0.5f).SetEase(EaseType::InSine).OnComplete([t] { ... });
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class GameObject;

enum class LoopType : std::uint8_t {
    Restart, // every loop runs from the start value to the end value
    Yoyo,    // every other loop runs back, with the ease mirrored
};

class Tween {
public:
    Tween() = default;
    // Handles are made by the pool; a made-up one is simply inactive.
    Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}

    // Seconds of waiting before the tween starts; the start value is read when the wait is over.
    Tween& SetDelay(float seconds);
    Tween& SetEase(EaseType ease);
    // count < 0 loops endlessly; 0 counts as 1. An endless tween never completes by itself.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Runs once, after the value has been set to its end. It may start and kill tweens.
    Tween& OnComplete(std::function<void()> callback);
    // Unscaled time keeps running while the game is paused (time scale 0).
    Tween& SetUpdate(bool unscaled);
    // For a value tween: it dies quietly (no completion) with the object, and KillAll(object) kills
    // it. Other tweens are tied to their target already.
    Tween& LinkTo(GameObject* object);
    // Jumps to seconds after the start (the delay counts as over) and sets the value there; loops
    // are counted in, so an endless tween can start part-way through a swing.
    Tween& Goto(float seconds);

    // Ends the tween. Without complete the value stays where it is and no callback runs; with it the
    // value jumps to its end (the end of the forward run for an endless tween) and the callback runs.
    void Kill(bool complete = false);
    bool IsActive() const;

    bool operator==(const Tween&) const = default;

private:
    friend class Tweens;

    std::uint32_t index_ = UINT32_MAX;
    std::uint32_t generation_ = 0;
};

} // namespace engine
