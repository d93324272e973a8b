#pragma once
// The game as it ships, for tests: the real main scene with the executable's own registration and
// frame phases, headless, in a fresh data folder, driven by scripted touches.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/EngineModules.h"
#include "app/GameModules.h"
#include "engine/app/App.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectPath.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/UIRect.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "tests/support/ProcessSettings.h"
#include "tests/support/TempDataFolder.h"
#include "ui/ScreenManager.h"

namespace gametest {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr std::int64_t kFinger = 1;
inline constexpr const char* kCampaignFrame = "Canvas/MasterLevelSelector/LevelList/Viewport/Content";

class MainSceneGame : public TempDataFolder {
protected:
    using eState = GameManager::eState;

    void SetUp() override {
        TempDataFolder::SetUp();
        StartProcessSettings();
        BeforeLoad();
        GameModules::RegisterTypes();
        Launch();
    }
    // The scene the game starts in; a gallery's tests name theirs.
    virtual const char* SceneName() const { return "Main"; }
    void Launch() {
        // Headless, as the executable runs it: a null device mixes each frame's time.
        audio = std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioDevice>());
        app = std::make_unique<engine::App>(engine::App::Settings{.headless = true, .frameTime = kFrame, .frames = -1});
        EngineModules::PlugInto(*app);
        app->world().SetSceneBuilder(engine::SceneFile::Builder());
        loaded = app->world().LoadSceneNow(SceneName());
        gm = GameManager::sInst;
        screens = ScreenManager::sInst;
        levels = LevelManager::sInst;
    }
    // Quits and starts again on what the game stored, as a player's next start would.
    void Restart() {
        app.reset();
        audio.reset();
        engine::PlayerPrefs::Flush(); // the app writes its store at exit
        Reopen();
        Launch();
    }
    void TearDown() override {
        app.reset();
        audio.reset();
        AfterGame();
        StartProcessSettings();
        TempDataFolder::TearDown();
    }
    // What a test sets up before the scene loads (stored progress, the tiles' presentation), and undoes
    // once the game is gone.
    virtual void BeforeLoad() {}
    virtual void AfterGame() {}

    // Every helper below runs its frames through this.
    virtual void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) app->RunFrame(kFrame);
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frame();
        return done();
    }
    bool ScreenOn(const std::string& name) const {
        engine::GameObject* screen = screens->GetScreen(name);
        return screen && screen->activeSelf();
    }
    // In any loaded scene: a run started in "Root" has the main scene beside the active one.
    engine::GameObject* Find(const std::string& path) const {
        std::string why;
        for (const auto& scene : app->world().Scenes())
            if (engine::GameObject* obj = engine::ObjectPath::Find(scene->roots(), path, why)) return obj;
        return nullptr;
    }
    // A finger's press and release on the middle of the object as laid out, one frame each.
    bool Tap(const std::string& path) { return Tap(Find(path)); }
    bool Tap(engine::GameObject* obj) {
        if (!obj) return false;
        const engine::Vector2 at = engine::UIRect::WorldBox(*obj->transform()).Center();
        engine::Input::FingerDown(kFinger, at);
        Frame();
        engine::Input::FingerUp(kFinger, at);
        Frame();
        return true;
    }
    std::string Errors() const {
        std::string text;
        for (const auto& entry : log.entries)
            if (entry.level == engine::LogLevel::Error) text += entry.text + "\n";
        return text;
    }
    // The title shown and standing still.
    bool ReachTitle() {
        if (!RunUntil([&] { return gm->state == eState::ES_TITLE_SCREEN; }, 30)) return false;
        return RunUntil([&] { return !screens->IsTransitioning() && !ScreenManager::IsCurrentScreenAnimating(); }, 120);
    }
    // Waits until the list has scrolled the button into its viewport.
    bool ScrolledIntoView(engine::GameObject* button) {
        engine::GameObject* viewport = Find("Canvas/MasterLevelSelector/LevelList/Viewport");
        if (!viewport || !button) return false;
        return RunUntil(
            [&] {
                return engine::UIRect::WorldBox(*viewport->transform())
                    .Contains(engine::UIRect::WorldBox(*button->transform()).Center());
            },
            240);
    }

    engine::LogCapture log;
    std::unique_ptr<engine::AudioSystem> audio; // made before the app and gone after it
    std::unique_ptr<engine::App> app;
    bool loaded = false;
    GameManager* gm = nullptr;
    ScreenManager* screens = nullptr;
    LevelManager* levels = nullptr;
};

} // namespace gametest
