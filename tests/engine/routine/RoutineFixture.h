#pragma once
// A small world with one owner object and the scheduler, driven through frames in the order the main loop
// uses (the app module sits above this one, so the few lines are repeated here).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace routinetest {

class Owner : public engine::Component {};

// What the routines under test did, in order.
inline std::vector<std::string> gLog;

class RoutineFixture : public ::testing::Test {
protected:
    RoutineFixture() {
        gLog.clear();
        world.CreateScene("Test");
        object = engine::GameObject::Create("Owner");
        owner = object->AddComponent<Owner>();
    }

    void Frame(float seconds = 1.0f / 60.0f) {
        engine::Time::BeginFrame(seconds);
        while (engine::Time::ConsumeFixedStep()) {
            engine::Time::EnterFixedStep();
            world.FixedUpdate();
            scheduler.ResumeFixedStep();
            engine::Time::ExitFixedStep();
        }
        world.Update();
        scheduler.ResumeFrame();
        world.LateUpdate();
        world.EndOfFrame();
    }
    void Frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) Frame(seconds);
    }

    engine::World world;
    engine::RoutineScheduler scheduler;
    engine::GameObject* object = nullptr;
    Owner* owner = nullptr;
};

} // namespace routinetest
