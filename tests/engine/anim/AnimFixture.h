#pragma once
// A small world for animator tests: the anim types and an event receiver registered, frames of a
// quarter second (exact in binary, so normalised times compare exactly), and controllers from text.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace animtest {

// Receives clip events; each call is written down, and onPing lets a test act from inside a handler.
class EventSink : public engine::Component {
public:
    std::vector<std::string> calls;
    std::function<void()> onPing;
    int ticks = 0; // Tick writes nothing down, so it can run where allocations are counted

    void Ping() {
        calls.push_back("Ping");
        if (onPing) onPing();
    }
    void Text(const std::string& s) { calls.push_back("Text:" + s); }
    void Count(int n) { calls.push_back("Count:" + std::to_string(n)); }
    void Amount(float f) { calls.push_back("Amount:" + std::to_string(f)); }
    void Tick(int n) { ticks += n; }
};

// Stands in for the UI and sprite components that show alpha, colour and pictures.
class FakeGraphic : public engine::Component, public engine::AnimatedProperty {
public:
    float alpha = 1;
    engine::Color color = engine::Color::White();
    std::string sprite;
    int spriteWrites = 0;

    bool HasAnimatedChannel(engine::AnimatedChannel) const override { return true; }
    void SetAnimatedFloat(engine::AnimatedChannel, float value) override { alpha = value; }
    engine::Color AnimatedColor() const override { return color; }
    void SetAnimatedColor(engine::Color value) override { color = value; }
    void SetAnimatedSprite(const std::string& name) override {
        sprite = name;
        ++spriteWrites;
    }
};

inline void RegisterTestTypes() {
    engine::RegisterAnimTypes();
    engine::TypeRegistry::Register<EventSink>("EventSink")
        .Method("Ping", &EventSink::Ping)
        .Method("Text", &EventSink::Text)
        .Method("Count", &EventSink::Count)
        .Method("Amount", &EventSink::Amount)
        .Method("Tick", &EventSink::Tick);
    engine::TypeRegistry::Register<FakeGraphic>("FakeGraphic");
}

// Names the instances of a table of cases after each case's name field.
inline const auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

class AnimFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.25f;

    AnimFixture() {
        RegisterTestTypes();
        scene = world.CreateScene("Test");
    }

    // One frame in the pinned order, as far as animators care.
    void Frame(float seconds = kFrame) {
        engine::Time::BeginFrame(seconds);
        world.Update();
        engine::AnimationSystem::Advance();
        world.LateUpdate();
        world.EndOfFrame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    static std::shared_ptr<const engine::AnimatorController> Controller(const std::string& json) {
        auto controller = engine::AnimatorController::Parse(json, "test.json");
        EXPECT_TRUE(controller) << json;
        return controller;
    }

    // An animator on a new object; the controller is set after it wakes, as code-made animators do.
    engine::Animator* MakeAnimator(const std::string& json, const std::string& name = "Animated") {
        auto* obj = engine::GameObject::Create(name);
        auto* animator = obj->AddComponent<engine::Animator>();
        animator->SetController(Controller(json));
        return animator;
    }

    engine::World world;
    engine::Scene* scene = nullptr;
};

} // namespace animtest
