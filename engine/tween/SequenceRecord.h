#pragma once
// The pool's record of one sequence; private to the tween module.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

struct SequenceItem {
    static constexpr std::uint32_t kCallback = UINT32_MAX;

    float start = 0;                 // seconds from the sequence's start
    std::uint32_t tween = kCallback; // the tween's slot, or kCallback for a callback
    std::uint32_t tweenGeneration = 0;
    std::function<void()> callback;
    bool done = false;
};

struct SequenceRecord {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    bool active = false;
    bool started = false; // has advanced once: the timeline is fixed
    bool busy = false;    // advancing: a kill from a callback defers recycling until it returns
    bool unscaled = false;
    float delay = 0;
    float position = 0; // seconds since it was created, the delay included
    float duration = 0;
    float lastStart = 0; // where Join puts its tween
    std::vector<SequenceItem> items;
    std::function<void()> onComplete;
};

} // namespace engine
