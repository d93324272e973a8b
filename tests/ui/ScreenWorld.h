#pragma once
// A headless app with the screen manager, a few screens and the transition overlay, all playing the game's
// own screen and overlay state machines, so tests see the real triggers, clips and clip events.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "ui/ScreenManager.h"

namespace uitest {

class ScreenWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ScreenWorld();
    ~ScreenWorld() override;

    // A screen under the canvas, playing the screen state machine unless animated is false. Call before Wake.
    engine::GameObject* AddScreen(const std::string& name, bool single, bool animated = true);
    // Wakes the manager over the screens added so far; withOverlay false leaves it without one.
    void Wake(bool withOverlay = true);

    void Frame() { app.RunFrame(kFrame); }
    // Frames until done() holds; false when it did not within maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 240);
    // Frames until the overlay has gone and no transition runs.
    bool RunUntilIdle() {
        return RunUntil([this] { return !manager->IsTransitioning(); });
    }

    static engine::Animator* AnimatorOf(engine::GameObject* obj) { return obj->GetComponent<engine::Animator>(); }
    engine::GameObject* OverlayObject() const { return overlay->gameObject(); }

    engine::LogCapture log;
    engine::App app{{.headless = true, .frameTime = kFrame, .frames = -1}};
    engine::GameObject* canvas = nullptr;
    engine::GameObject* managerObject = nullptr;
    ScreenManager* manager = nullptr;
    engine::Animator* overlay = nullptr;
};

} // namespace uitest
