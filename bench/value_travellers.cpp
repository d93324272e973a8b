// What the value travellers cost: one fixed step of 1,000 gliding travellers with 4 sub-steps each, run
// through the world as the frame runs it (at most 50 us a step), and its allocations, which must be 0.
#include <vector>

#include <benchmark/benchmark.h>

#include "core/ValueTraveller.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/support/AllocationCounter.h"

namespace {

void GlidingTravellers(benchmark::State& state) {
    engine::World world;
    world.CreateScene("Bench");
    std::vector<ValueTraveller*> travellers;
    for (int i = 0; i < 1000; ++i) {
        auto* t = engine::GameObject::Create("traveller")->AddComponent<ValueTraveller>();
        t->iterations = 4;
        t->SetAllAccelerations(2);
        travellers.push_back(t);
    }
    world.RunPendingStarts();
    for (int i = 0; i < 3; ++i) world.FixedUpdate(); // the world builds its lists of callers once
    long allocations = 0;
    long steps = 0;
    int round = 0;
    for (auto _ : state) {
        // Every 200 steps each one sets off again, so they keep accelerating, cruising and braking.
        if (steps % 200 == 0) {
            state.PauseTiming();
            ++round;
            for (std::size_t i = 0; i < travellers.size(); ++i)
                travellers[i]->SetTargetValue(static_cast<float>((i + static_cast<std::size_t>(round)) % 9) - 4);
            state.ResumeTiming();
        }
        const long before = AllocationCount();
        world.FixedUpdate();
        allocations += AllocationCount() - before;
        ++steps;
    }
    state.counters["allocations_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
}
BENCHMARK(GlidingTravellers)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
