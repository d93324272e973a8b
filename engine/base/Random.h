#pragma once
// The global random generator (xorshift128). One sequence for the whole program; its state is four
// words, so saving and restoring it is cheap.
#include <array>
#include <cstdint>

namespace engine {

class Random {
public:
    using State = std::array<std::uint32_t, 4>;

    static void InitState(std::uint32_t seed);
    static State GetState();
    static void SetState(const State& state);

    // A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value();

    static std::uint32_t NextUInt();
};

} // namespace engine
