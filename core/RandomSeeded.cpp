#include "core/RandomSeeded.h"

#include <cstdint>

namespace {
// Runs draw with state loaded into the global generator, keeps where it left the generator in state,
// and gives the global generator its own state back.
template <typename Draw> auto DrawFrom(engine::Random::State& state, Draw draw) {
    const engine::Random::State saved = engine::Random::GetState();
    engine::Random::SetState(state);
    auto value = draw();
    state = engine::Random::GetState();
    engine::Random::SetState(saved);
    return value;
}
} // namespace

void RandomSeeded::Init(int seed) {
    const engine::Random::State saved = engine::Random::GetState();
    engine::Random::InitState(static_cast<std::uint32_t>(seed));
    randState = engine::Random::GetState();
    engine::Random::SetState(saved);
}

int RandomSeeded::RandomInt(int min, int max) {
    return DrawFrom(randState, [&] { return engine::Random::Range(min, max); });
}

float RandomSeeded::RandomFloat(float min, float max) {
    return DrawFrom(randState, [&] { return engine::Random::Range(min, max); });
}
