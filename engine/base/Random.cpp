/*
 * Keeps one generator state for the whole program. Every draw goes through NextUInt, which
 * advances it one step, so the same seed or restored state, followed by the same calls, repeats
 * the same numbers.
 */
#include "engine/base/Random.h"

namespace engine {

namespace {
Random::State gState = {123456789u, 362436069u, 521288629u, 88675123u};
}

void Random::InitState(std::uint32_t seed) {
    // Spread the seed over the four words (a linear congruential walk), never all zero.
    std::uint32_t s = seed;
    for (auto& word : gState) {
        s = 1812433253u * (s ^ (s >> 30)) + 1u;
        word = s;
    }
    // From four zero words NextUInt would return 0 forever.
    if (gState[0] == 0 && gState[1] == 0 && gState[2] == 0 && gState[3] == 0) gState[0] = 1;
}

Random::State Random::GetState() { return gState; }
void Random::SetState(const State& state) { gState = state; }

std::uint32_t Random::NextUInt() {
    std::uint32_t t = gState[0] ^ (gState[0] << 11);
    gState[0] = gState[1];
    gState[1] = gState[2];
    gState[2] = gState[3];
    gState[3] = gState[3] ^ (gState[3] >> 19) ^ t ^ (t >> 8);
    return gState[3];
}

int Random::Range(int minInclusive, int maxExclusive) {
    // Returns without a draw, so an empty range does not advance the sequence.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span of two ints can exceed an int, so it is taken in 64 bits.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // For -2 to 3 the span is 5; a draw of 12 leaves 2 and gives 0.
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(NextUInt() % span));
}

float Random::Value() {
    // 23 bits over 2^23 - 1, so both 0 and 1 can come out.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

} // namespace engine
