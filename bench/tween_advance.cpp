// What a frame of tweens costs: 1,000 running tweens (slides, per-axis world moves under a parent,
// pulses and plain values, all looping so the set stays the same) should advance in at most 200 us,
// and a steady frame must not allocate. Allocations are counted through the global operator new.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {

void AdvanceThousandTweens(benchmark::State& state) {
    World world;
    world.CreateScene("Bench");
    Tweens::KillAll();
    Tweens::SetCapacity(700, 50); // what the game asks for; the rest of the thousand grow the pool
    GameObject* board = GameObject::Create("Board");
    board->transform()->SetPosition({-3, 2, 0});
    float sink = 0;
    for (int i = 0; i < 200; ++i) { // five tweens each
        const auto f = static_cast<float>(i);
        Transform* a = GameObject::Create("Slide " + std::to_string(i), board->transform())->transform();
        Transform* b = GameObject::Create("Fly " + std::to_string(i), board->transform())->transform();
        Transform* c = GameObject::Create("Pulse " + std::to_string(i))->transform();
        Tweens::LocalMove(a, {f, -f, 0}, 0.25f).SetEase(EaseType::InOutQuad).SetLoops(-1, LoopType::Yoyo);
        Tweens::MoveX(b, 15, 2.0f).SetEase(EaseType::OutBack).SetDelay(f * 0.001f).SetLoops(-1);
        Tweens::MoveY(b, -4, 2.0f).SetEase(EaseType::OutElastic).SetLoops(-1);
        Tweens::LocalScale(c, 1.5f, 0.5f).SetEase(EaseType::OutBounce).SetLoops(-1, LoopType::Yoyo);
        // Half the values are linked to an object, as UI fades over a hook would be.
        Tween v = Tweens::Value(0, 1, 1.0f, [&sink](float x) { sink += x; }).SetLoops(-1, LoopType::Yoyo);
        if (i % 2) v.LinkTo(c->gameObject());
    }
    const float frame = 1.0f / 60.0f;
    for (int i = 0; i < 120; ++i) Tweens::Advance(frame, frame); // past every delay

    const long before = AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        Tweens::Advance(frame, frame);
        ++frames;
    }
    const long allocations = AllocationCount() - before;
    benchmark::DoNotOptimize(sink);
    state.counters["tweens"] = Tweens::ActiveTweens();
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    if (Tweens::ActiveTweens() != 1000) state.SkipWithError("the tween set changed while it advanced");
    if (allocations != 0) state.SkipWithError("a steady tween frame allocated");
    Tweens::KillAll();
}
BENCHMARK(AdvanceThousandTweens)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
