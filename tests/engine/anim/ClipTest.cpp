// What clips do to the world: tracks writing the object and its children, events calling methods,
// and handlers that pull the animator's object out from under it.
#include <cmath>

#include "AnimFixture.h"

using namespace engine;
using namespace animtest;

namespace {

std::string OneState(const std::string& clip) { return R"({"states": [{"name": "S", "clip": )" + clip + "}]}"; }

class Clips : public AnimFixture {
protected:
    // An animator with an EventSink beside it, playing one clip.
    Animator* WithSink(const std::string& clip, EventSink*& sink) {
        auto* obj = GameObject::Create("Animated");
        sink = obj->AddComponent<EventSink>();
        auto* a = obj->AddComponent<Animator>();
        a->SetController(Controller(OneState(clip)));
        return a;
    }
};

TEST_F(Clips, EventsCallMethodsWithTheirArguments) {
    EventSink* sink = nullptr;
    WithSink(R"({"length": 1, "events": [
        {"time": 1, "method": "Count", "arg": 3},
        {"time": 0, "method": "Ping"},
        {"time": 0.5, "method": "Text", "arg": "hi"},
        {"time": 1, "method": "Amount", "arg": 2}
    ]})",
             sink);
    Frame();
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Ping"})); // the start of the state is raised once
    Frames(6);                                                  // well past the end: the end events are raised once
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Ping", "Text:hi", "Count:3", "Amount:2.000000"}));
}

TEST_F(Clips, LoopingClipsRaiseTheirEventsEveryLoop) {
    EventSink* sink = nullptr;
    WithSink(R"({"length": 1, "loop": true, "events": [
        {"time": 0, "method": "Text", "arg": "start"},
        {"time": 0.5, "method": "Ping"},
        {"time": 1, "method": "Text", "arg": "end"}
    ]})",
             sink);
    Frames(8);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Text:start", "Ping", "Text:end", "Text:start", "Ping", "Text:end",
                                                     "Text:start"}));
    // A frame longer than a loop still raises each loop's events.
    sink->calls.clear();
    Frame(0.3f);
    Time::SetTimeScale(4); // 1.2 s of clip in one frame
    Frame(0.3f);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Ping", "Text:end", "Text:start", "Ping"}));
}

TEST_F(Clips, AHandlerThatSwitchesItsOwnObjectOffStopsTheRestOfTheFrame) {
    EventSink* sink = nullptr;
    Animator* a = WithSink(R"({"length": 1, "events": [
        {"time": 0.5, "method": "Ping"},
        {"time": 0.5, "method": "Text", "arg": "after"}
    ]})",
                           sink);
    Animator* other = MakeAnimator(OneState(R"({"length": 1})"), "Other");
    sink->onPing = [&] { a->gameObject()->SetActive(false); };
    Frames(2);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Ping"}));
    EXPECT_EQ(a->NormalisedTime(), 0); // back at its default state's start
    EXPECT_EQ(other->NormalisedTime(), 0.5f);
    EXPECT_EQ(AnimationSystem::AnimatorCount(), 1);
    // Switched on again it plays from the start, and the event comes round again.
    sink->onPing = nullptr;
    a->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(sink->calls, (std::vector<std::string>{"Ping", "Ping", "Text:after"}));
}

TEST_F(Clips, AHandlerMayDestroyOrActivateThingsOrUnloadTheScene) {
    EventSink* sink = nullptr;
    Animator* a = WithSink(R"({"length": 1, "events": [{"time": 0.25, "method": "Ping"}]})", sink);
    // Switched on by the event: it starts moving in the next frame, not this one.
    auto* later = MakeAnimator(OneState(R"({"length": 1})"), "Later");
    later->gameObject()->SetActive(false);
    sink->onPing = [&] {
        later->gameObject()->SetActive(true);
        Destroy(a->gameObject());
    };
    Frame();
    EXPECT_EQ(later->NormalisedTime(), 0);
    Frame();
    EXPECT_EQ(later->NormalisedTime(), 0.25f);

    // Unloading frees the animator while its own event is running.
    Animator* b = WithSink(R"({"length": 1, "events": [{"time": 0, "method": "Ping"},
                                                       {"time": 0, "method": "Text", "arg": "after"}]})",
                           sink);
    Ref<Animator> watch(b);
    sink->onPing = [&] { world.UnloadSceneNow(scene); };
    Frame();
    EXPECT_FALSE(watch);
    EXPECT_EQ(AnimationSystem::AnimatorCount(), 0);
}

TEST_F(Clips, AMissingEventMethodIsLoggedOnceAndSkipped) {
    auto* obj = GameObject::Create("NoSink"); // EventSink declares Ping, but none sits on this object
    auto* a = obj->AddComponent<Animator>();
    a->SetController(Controller(OneState(R"({"length": 1, "loop": true,
        "events": [{"time": 0.5, "method": "Ping"}]})")));
    LogCapture log;
    Frames(6);
    a->SetEnabled(false);
    a->SetEnabled(true);
    Frames(6);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("test.json:2: no component on \"NoSink\" has the event method \"Ping\""))
        << (log.entries.empty() ? "" : log.entries[0].text);
    EXPECT_EQ(a->NormalisedTime(), 1.5f); // reset by the switch-off, then six frames again
}

TEST_F(Clips, TracksDriveTheObjectAndItsChildren) {
    auto* obj = GameObject::Create("Panel");
    auto* icon = GameObject::Create("Icon", obj->transform());
    auto* graphic = icon->AddComponent<FakeGraphic>();
    auto* label = GameObject::Create("Label", icon->transform());
    label->transform()->MakeRect();
    auto* glow = GameObject::Create("Glow", obj->transform());
    glow->SetActive(false);
    auto* a = obj->AddComponent<Animator>();
    a->SetController(Controller(OneState(R"({"length": 1, "tracks": [
        {"path": "", "property": "localPosition.x", "curve": [[0, 0], [1, 10]]},
        {"property": "localScale.y", "curve": [[0, 2]]},
        {"path": "Icon", "property": "localRotation.z", "curve": [[0, 90]]},
        {"path": "Icon/Label", "property": "anchoredPosition.y", "curve": [[0, -5]]},
        {"path": "Icon", "property": "alpha", "curve": [[0, 0], [1, 1]]},
        {"path": "Icon", "property": "color.g", "curve": [[0, 0.5]]},
        {"path": "Icon", "property": "sprite", "keys": [[0, "fire_01"], [0.5, "fire_02"]]},
        {"path": "Glow", "property": "active", "keys": [[0, false], [0.5, true]]}
    ]})")));
    obj->transform()->SetLocalPosition({0, 7, 1});
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(obj->transform()->localPosition().x, 5.0f);
    EXPECT_EQ(obj->transform()->localPosition().y, 7.0f); // untouched axes keep their values
    EXPECT_EQ(obj->transform()->localScale(), Vector3(1, 2, 1));
    EXPECT_NEAR(icon->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_EQ(label->transform()->rect()->anchoredPosition.y, -5.0f);
    EXPECT_FLOAT_EQ(graphic->alpha, 0.5f);
    EXPECT_EQ(graphic->color, Color(1, 0.5f, 1, 1));
    EXPECT_EQ(graphic->sprite, "fire_02");
    EXPECT_TRUE(glow->activeSelf());
    Frames(3);
    EXPECT_EQ(graphic->spriteWrites, 2); // stepped values are written when they change, not every frame
    EXPECT_FLOAT_EQ(obj->transform()->localPosition().x, 10.0f); // held at the end
}

TEST_F(Clips, TracksWhoseTargetIsMissingAreReportedOnceAndDoNothing) {
    auto* obj = GameObject::Create("Panel");
    GameObject::Create("Plain", obj->transform());
    auto* a = obj->AddComponent<Animator>();
    LogCapture log;
    a->SetController(Controller(OneState(R"({"length": 1, "tracks": [
        {"path": "Gone", "property": "localPosition.x", "curve": [[0, 1]]},
        {"path": "Plain", "property": "anchoredPosition.x", "curve": [[0, 1]]},
        {"path": "Plain", "property": "alpha", "curve": [[0, 1]]},
        {"path": "", "property": "localPosition.y", "curve": [[0, 3]]}
    ]})")));
    Frame();
    obj->SetActive(false);
    obj->SetActive(true);
    Frame();
    ASSERT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains("test.json:2: on Panel (Animator), no child \"Gone\""));
    EXPECT_TRUE(log.Contains("test.json:3: on Panel (Animator), \"Plain\" has no UI rectangle"));
    EXPECT_TRUE(log.Contains("test.json:4: on Panel (Animator), \"Plain\" has nothing that shows that property"));
    EXPECT_EQ(obj->transform()->localPosition(), Vector3(0, 3, 0));
}

TEST_F(Clips, AHandlerThatSwitchesTheObjectOffThroughAnActiveTrackEndsTheFrame) {
    EventSink* sink = nullptr;
    Animator* a = WithSink(R"({"length": 1, "tracks": [{"property": "active", "keys": [[0, true], [0.5, false]]}],
                                "events": [{"time": 0.5, "method": "Ping"}]})",
                           sink);
    Frames(3);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_TRUE(sink->calls.empty()); // the track switched it off before the event's turn
    EXPECT_EQ(AnimationSystem::AnimatorCount(), 0);
}

} // namespace
