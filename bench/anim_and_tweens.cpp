// The animation half of a busy frame: 1,000 running tweens and 200 animators advanced together, as
// the main loop's tween and animation phases run them, should take at most 200 us and allocate nothing.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {

// A looping idle that bobs the object, and a pulse entered by trigger and left by exit time.
const char* kController = R"({
  "parameters": [{"name": "Pulse", "type": "trigger"}],
  "states": [
    {"name": "Idle", "clip": {"length": 1, "loop": true, "tracks": [
      {"property": "localPosition.y", "curve": [[0, 0], [0.5, 0.2], [1, 0]]},
      {"property": "localRotation.z", "curve": [[0, -5], [0.5, 5], [1, -5]]}]}},
    {"name": "Pulse", "clip": {"length": 0.3, "tracks": [
      {"property": "localScale.x", "curve": [[0, 1], [0.3, 1.2]]}]}}
  ],
  "transitions": [
    {"from": "Idle", "to": "Pulse", "conditions": [{"trigger": "Pulse"}]},
    {"from": "Pulse", "to": "Idle", "exitTime": 1}
  ]
})";

// Two tweens on each of 500 objects make the 1,000, beside 200 animators on objects of their own.
// Google Benchmark may call this several times with growing iteration counts, so the whole set-up
// is built and torn down in each call.
void AdvanceTweensAndAnimators(benchmark::State& state) {
    World world;
    world.CreateScene("Bench");
    RegisterAnimTypes();
    // Tweens are shared by the process, so leftovers would add to the load.
    Tweens::KillAll();
    Tweens::SetCapacity(700, 50);
    auto controller = AnimatorController::Parse(kController, "bench-pulse.json");
    if (!controller) {
        state.SkipWithError("the bench controller was refused");
        return;
    }
    for (int i = 0; i < 500; ++i) {
        auto f = static_cast<float>(i);
        Transform* t = GameObject::Create("Tweened " + std::to_string(i))->transform();
        // Endless back-and-forth loops keep the load constant; a single 0.5 second pass would end
        // during the warm-up.
        Tweens::LocalMove(t, {f, -f, 0}, 0.5f).SetEase(EaseType::InOutQuad).SetLoops(-1, LoopType::Yoyo);
        Tweens::LocalScale(t, 1.5f, 0.75f).SetEase(EaseType::OutBounce).SetLoops(-1, LoopType::Yoyo);
    }
    std::vector<Animator*> animators;
    for (int i = 0; i < 200; ++i) {
        Animator* a = GameObject::Create("Animated " + std::to_string(i))->AddComponent<Animator>();
        a->SetController(controller);
        // Start points are spread over the loop: animator 50 begins a quarter of the way in.
        a->Play("Idle", 0, static_cast<float>(i) / 200.0f);
        animators.push_back(a);
    }
    const std::string pulse = "Pulse";
    const float frameTime = 1.0f / 60.0f;
    long frames = 0;
    auto frame = [&] {
        Time::BeginFrame(frameTime);
        // One animator pulses per frame, in turn. Its next turn comes 200 frames later, about 3.3
        // seconds, well after the 0.3 second pulse has ended.
        animators[static_cast<std::size_t>(frames % 200)]->SetTrigger(pulse);
        Tweens::Advance();
        AnimationSystem::Advance();
        ++frames;
    };
    // Two seconds of game time, so that storage grown on first use is not counted below.
    for (int i = 0; i < 120; ++i) frame();

    const long before = AllocationCount();
    const long warm = frames;
    for (auto _ : state) frame();
    const long allocations = AllocationCount() - before;
    const long measured = frames - warm;
    state.counters["allocs_per_frame"] =
        measured ? static_cast<double>(allocations) / static_cast<double>(measured) : 0.0;
    // The average could hide a rare allocation, so a single one fails the run.
    if (allocations != 0) state.SkipWithError("a steady frame allocated");
    // The tweens point at transforms of the world, which is destroyed on return.
    Tweens::KillAll();
}
BENCHMARK(AdvanceTweensAndAnimators)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
