#pragma once
// A random stream of its own: its sequence depends only on its seed and its own draws. Each draw swaps
// the stream's state into the engine's one global generator and back, so draws elsewhere neither change
// it nor are changed by it.
#include "engine/base/Random.h"

class RandomSeeded {
public:
    explicit RandomSeeded(int fixedSeed) { Init(fixedSeed); }

    // Starts the stream again from seed.
    void Init(int seed);
    // [min, max), as the global generator's integer range.
    int RandomInt(int min, int max);
    // [min, max], both bounds included.
    float RandomFloat(float min, float max);

    engine::Random::State randState{};
};
