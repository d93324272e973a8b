#include "core/GlobalRandom.h"

#include "core/Global.h"

bool GlobalRandom::RandomPercentage(int perc) { return engine::Random::Range(0, 100) <= perc; }

bool GlobalRandom::RandomPercentage(float perc) { return engine::Random::Range(0.0f, 100.0f) <= perc; }

engine::Vector3 GlobalRandom::RandomVector(float scale) {
    // Drawn one by one: the order of the draws is part of the sequence.
    const float x = engine::Random::Range(-scale, scale);
    const float y = engine::Random::Range(-scale, scale);
    const float z = engine::Random::Range(-scale, scale);
    return {x, y, z};
}

int GlobalRandom::ListSelect(int& idx, std::span<const int> set) {
    if (set.empty()) {
        Global::DebugLogError("ListSelect: the array is empty");
        return 0;
    }
    // In 64 bits so that idx + 1 cannot overflow; floored so that any negative index lands in the array.
    const auto n = static_cast<std::int64_t>(set.size());
    std::int64_t next = (static_cast<std::int64_t>(idx) + 1) % n;
    if (next < 0) next += n;
    idx = static_cast<int>(next);
    return set[static_cast<std::size_t>(next)];
}
