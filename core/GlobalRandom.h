#pragma once
// Global's random choices. Every draw comes from the engine's global random generator, so these take
// part in its one sequence. Reached as Global::Name (Global derives from this).
#include <cstdint>
#include <span>
#include <type_traits>

#include "engine/base/Random.h"
#include "engine/base/Vector3.h"

class GlobalRandom {
public:
    GlobalRandom() = delete;

    // A whole number r from 0 to 99: true when r <= perc, so 0 is true once in a hundred, 99 always.
    static bool RandomPercentage(int perc);
    // A float r from 0 to 100 (both included): true when r <= perc.
    static bool RandomPercentage(float perc);
    // x, y and z in that order, each from -scale to scale.
    static engine::Vector3 RandomVector(float scale);
    // Steps idx on round the array and answers the element there: from -1 the first comes first, and
    // from the last it wraps to the first. An index below -1 wraps the same way (floored); an empty
    // array is logged and answers 0 with idx unchanged.
    static int ListSelect(int& idx, std::span<const int> set);
    // The enumeration value whose number is drawn from baseEnum's to baseEnum's + numberOfElements - 1.
    template <typename E> static E GetRandomEnumRange(E baseEnum, int numberOfElements) {
        static_assert(std::is_enum_v<E> && sizeof(E) == sizeof(std::int32_t));
        const int first = static_cast<int>(baseEnum);
        return static_cast<E>(engine::Random::Range(first, first + numberOfElements));
    }
};
