#pragma once
// A small world with one object, and the tween pool emptied before and after each test.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() {
        engine::Tweens::KillAll();
        world.CreateScene("Test");
        obj = engine::GameObject::Create("Tile");
    }
    ~TweenFixture() override { engine::Tweens::KillAll(); }

    // Advances scaled and unscaled time alike, in steps of at most step seconds.
    static void Run(float seconds, float step = 0.125f) {
        while (seconds > 1e-6f) {
            const float dt = seconds < step ? seconds : step;
            engine::Tweens::Advance(dt, dt);
            seconds -= dt;
        }
    }

    engine::Transform* t() { return obj->transform(); }

    engine::World world;
    engine::GameObject* obj = nullptr;
};
