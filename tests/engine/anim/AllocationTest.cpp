// Animators allocate nothing per frame once running: state changes, tracks and events work on what
// was made when the controller was bound.
#include "AnimFixture.h"
#include "tests/support/AllocationCounter.h"

using namespace engine;
using namespace animtest;

namespace {

// Two states that hand over to each other by exit time and by trigger, with every kind of track that
// writes through the transform or a visual, and events with arguments.
const char* kBusy = R"({
  "parameters": [{"name": "Flip", "type": "trigger"}, {"name": "Lit", "type": "bool"}],
  "states": [
    {"name": "A", "clip": {"length": 0.5, "loop": true, "tracks": [
      {"path": "Icon", "property": "localPosition.x", "curve": [[0, 0], [0.5, 4]]},
      {"path": "Icon", "property": "localRotation.z", "curve": [[0, 0], [0.5, 90]]},
      {"path": "Icon", "property": "color.a", "curve": [[0, 0], [0.5, 1]]},
      {"path": "Icon", "property": "sprite", "keys": [[0, "a_sprite_name_longer_than_small"], [0.25, "b"]]}
    ], "events": [{"time": 0.1, "method": "Tick", "arg": 1}]}},
    {"name": "B", "clip": {"length": 0.25, "tracks": [
      {"path": "Icon", "property": "alpha", "curve": [[0, 1], [0.25, 0]]},
      {"property": "localScale.x", "curve": [[0, 1], [0.25, 2]]}
    ], "events": [{"time": 0, "method": "Tick", "arg": 10}]}}
  ],
  "transitions": [
    {"from": "A", "to": "B", "conditions": [{"trigger": "Flip"}], "exitTime": 1},
    {"from": "B", "to": "A", "exitTime": 1},
    {"from": "*", "to": "A", "conditions": [{"bool": "Lit"}]}
  ]
})";

TEST_F(AnimFixture, AdvancingAllocatesNothingInTheSteadyState) {
    auto controller = Controller(kBusy);
    std::vector<Animator*> animators;
    std::vector<EventSink*> sinks;
    for (int i = 0; i < 50; ++i) {
        auto* obj = GameObject::Create("Tile");
        GameObject::Create("Icon", obj->transform())->AddComponent<FakeGraphic>();
        sinks.push_back(obj->AddComponent<EventSink>());
        animators.push_back(obj->AddComponent<Animator>());
        animators.back()->SetController(controller);
    }
    const std::string flip = "Flip", lit = "Lit";
    auto frame = [&](int i) {
        Time::BeginFrame(0.05f);
        for (Animator* a : animators) {
            a->SetTrigger(flip);
            a->SetBool(lit, i % 17 == 0);
        }
        AnimationSystem::Advance();
    };
    for (int i = 0; i < 40; ++i) frame(i);
    const int ticksBefore = sinks[0]->ticks;
    const long before = AllocationCount();
    for (int i = 0; i < 200; ++i) frame(i);
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_GT(sinks[0]->ticks - ticksBefore, 0); // the events did run
}

} // namespace
