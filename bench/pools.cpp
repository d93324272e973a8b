// Object pools and seeded streams: a Get plus its Return should take at most 30 ns and allocate
// nothing; a seeded stream must give the same sequence for the same seed on every run (its first draws
// are pinned here, and every new stream of that seed must repeat the whole sequence).
#include <vector>

#include <benchmark/benchmark.h>

#include "core/PoolManager.h"
#include "core/PoolObject.h"
#include "core/RandomSeeded.h"
#include "core/RegisterCoreTypes.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "tests/support/AllocationCounter.h"

namespace {

void PoolGetAndReturn(benchmark::State& state) {
    RegisterCoreTypes();
    engine::World world;
    world.CreateScene("Bench");
    auto ember = engine::Template::Parse(R"({"object": {"name": "Ember", "components": [{"type": "PoolObject"}]}})",
                                         "ember.template.json");
    PoolManager pool(ember, engine::GameObject::Create("Pool"));
    pool.AddToPool();
    const long before = AllocationCount();
    long rounds = 0;
    for (auto _ : state) {
        PoolObject* obj = pool.Get();
        benchmark::DoNotOptimize(obj);
        obj->Return();
        ++rounds;
    }
    const long allocations = AllocationCount() - before;
    state.counters["allocs_per_round"] = rounds ? static_cast<double>(allocations) / static_cast<double>(rounds) : 0.0;
    if (allocations != 0) state.SkipWithError("a Get and Return allocated");
    if (pool.poolCount != 4) state.SkipWithError("the pool lost objects");
}
BENCHMARK(PoolGetAndReturn);

void SeededStreamDraws(benchmark::State& state) {
    std::vector<int> first, again;
    RandomSeeded reference(1234);
    for (int i = 0; i < 1000; ++i) first.push_back(reference.RandomInt(0, 1 << 20));
    if (first[0] != 471664 || first[1] != 316122 || first[2] != 123636 || first[3] != 432412) {
        state.SkipWithError("seed 1234 no longer starts 471664, 316122, 123636, 432412");
        return;
    }
    long draws = 0;
    for (auto _ : state) {
        state.PauseTiming();
        again.clear();
        RandomSeeded stream(1234);
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) again.push_back(stream.RandomInt(0, 1 << 20));
        draws += 1000;
        if (again != first) {
            state.SkipWithError("the same seed gave another sequence");
            break;
        }
    }
    state.SetItemsProcessed(draws);
}
BENCHMARK(SeededStreamDraws);

} // namespace

BENCHMARK_MAIN();
