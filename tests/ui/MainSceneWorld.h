#pragma once
// A headless app that has loaded the main scene as the game ships it, with the executable's registration
// and frame phases, and a way to ask what a press would land on.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "app/EngineModules.h"
#include "app/GameModules.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneFile.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UILayout.h"
#include "game/GameManager.h"
#include "ui/ScreenManager.h"

namespace uitest {

class MainScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    MainScene() {
        // The main scene holds the whole game, so it needs every type the game registers.
        GameModules::RegisterTypes();
        EngineModules::PlugInto(app);
        app.world().SetSceneBuilder(engine::SceneFile::Builder());
        loaded = app.world().LoadSceneNow("Main");
        // The screens are tried on their own: the game's state machine would take them over from its start.
        if (GameManager* gm = GameManager::sInst) gm->SetEnabled(false);
        manager = ScreenManager::sInst;
    }
    ~MainScene() override { engine::Tweens::KillAll(); }

    bool RunUntil(const std::function<bool()>& done, int maxFrames = 240) {
        for (int i = 0; i < maxFrames && !done(); ++i) app.RunFrame(kFrame);
        return done();
    }
    bool Settled() { return !manager->IsTransitioning() && !ScreenManager::IsCurrentScreenAnimating(); }
    // What a press at a point of the screen (pixels, origin bottom left) would land on.
    std::vector<engine::RaycastResult> HitsAt(engine::Vector2 point) {
        engine::UILayout::UpdateGeometry();
        std::vector<engine::RaycastResult> hits;
        engine::EventSystem::current()->RaycastAll(point, hits);
        return hits;
    }

    engine::LogCapture log;
    engine::App app{{.headless = true, .frameTime = kFrame, .frames = -1}};
    bool loaded = false;
    ScreenManager* manager = nullptr;
};

} // namespace uitest
