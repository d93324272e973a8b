// What a frame of animators costs: 200 animators, as a board of tiles and a screen of buttons would
// have (looping idles with position, rotation, scale and alpha tracks, a burn state entered by trigger
// and left by exit time, an event each loop), should advance in well under 100 us, and a steady frame
// must not allocate. Allocations are counted through the global operator new.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;

namespace {

// Takes the clips' events and alpha, as a tile's presentation would.
class TileLook : public Component, public AnimatedProperty {
public:
    int sparks = 0;
    float alpha = 1;
    void Spark() { ++sparks; }
    bool HasAnimatedChannel(AnimatedChannel channel) const override { return channel == AnimatedChannel::Alpha; }
    void SetAnimatedFloat(AnimatedChannel, float value) override { alpha = value; }
};

const char* kTile = R"({
  "parameters": [{"name": "Burning", "type": "trigger"}, {"name": "Hot", "type": "bool"}],
  "states": [
    {"name": "Idle", "clip": {"length": 1.5, "loop": true, "tracks": [
      {"path": "Body", "property": "localPosition.y", "curve": [[0, 0], [0.75, 0.1], [1.5, 0]]},
      {"path": "Body", "property": "localRotation.z", "curve": [[0, -3], [0.75, 3], [1.5, -3]]},
      {"path": "Body", "property": "localScale.x", "curve": [[0, 1], [0.75, 1.05], [1.5, 1]]},
      {"path": "Body", "property": "localScale.y", "curve": [[0, 1], [0.75, 0.95], [1.5, 1]]}
    ], "events": [{"time": 0.5, "method": "Spark"}]}},
    {"name": "Burn", "clip": {"length": 0.4, "tracks": [
      {"path": "Body", "property": "alpha", "curve": [[0, 1], [0.4, 0.3]]},
      {"path": "Body", "property": "localScale.x", "curve": [[0, 1], [0.4, 1.3]]}
    ]}}
  ],
  "transitions": [
    {"from": "Idle", "to": "Burn", "conditions": [{"trigger": "Burning"}, {"bool": "Hot"}]},
    {"from": "Burn", "to": "Idle", "exitTime": 1}
  ]
})";

void AdvanceTwoHundredAnimators(benchmark::State& state) {
    World world;
    world.CreateScene("Bench");
    RegisterAnimTypes();
    TypeRegistry::Register<TileLook>("TileLook").Method("Spark", &TileLook::Spark);
    auto controller = AnimatorController::Parse(kTile, "bench-tile.json");
    if (!controller) {
        state.SkipWithError("the bench controller was refused");
        return;
    }
    std::vector<Animator*> animators;
    for (int i = 0; i < 200; ++i) {
        GameObject* tile = GameObject::Create("Tile " + std::to_string(i));
        GameObject::Create("Body", tile->transform())->AddComponent<TileLook>();
        tile->AddComponent<TileLook>();
        Animator* a = tile->AddComponent<Animator>();
        a->SetController(controller);
        a->SetBool("Hot", i % 3 == 0);
        // Spread over the loop, so events and state changes fall on different frames.
        a->Play("Idle", 0, static_cast<float>(i) / 200.0f);
        animators.push_back(a);
    }
    const std::string burning = "Burning";
    long frames = 0;
    auto frame = [&] {
        Time::BeginFrame(1.0f / 60.0f);
        animators[static_cast<std::size_t>(frames % 200)]->SetTrigger(burning);
        AnimationSystem::Advance();
        ++frames;
    };
    for (int i = 0; i < 240; ++i) frame();

    const long before = AllocationCount();
    const long warmFrames = frames;
    for (auto _ : state) frame();
    const long allocations = AllocationCount() - before;
    const long measured = frames - warmFrames;
    state.counters["animators"] = AnimationSystem::AnimatorCount();
    state.counters["allocs_per_frame"] =
        measured ? static_cast<double>(allocations) / static_cast<double>(measured) : 0.0;
    if (AnimationSystem::AnimatorCount() != 200) state.SkipWithError("the animator set changed while it advanced");
    if (allocations != 0) state.SkipWithError("a steady animator frame allocated");
}
BENCHMARK(AdvanceTwoHundredAnimators)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
