// The game as it ships: the real main scene with the executable's own registration and frame phases,
// headless, from start-up to the title, through the campaign list and into a level, by scripted touches.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/EngineModules.h"
#include "app/GameModules.h"
#include "audio/SoundManager.h"
#include "core/InputSystems.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectPath.h"
#include "engine/scene/SceneFile.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"
#include "game/GameManager.h"
#include "game/LevelButton.h"
#include "game/LevelManager.h"
#include "puzzle/TileLevel.h"
#include "tests/engine/prefs/TempDataFolder.h"
#include "ui/ScreenManager.h"

namespace {

using eState = GameManager::eState;
constexpr float kFrame = 1.0f / 60.0f;
constexpr std::int64_t kFinger = 1;
constexpr const char* kCampaignFrame = "Canvas/MasterLevelSelector/LevelList/Viewport/Content";

// Clocks, input and sound switches are process-wide; each game starts from their defaults.
void ResetStatics() {
    engine::Tweens::KillAll();
    engine::Time::Reset();
    engine::Input::Reset();
    engine::Screen::Reset();
    engine::UILayout::Reset();
    InputSystems::Reset();
    SoundManager::soundModeSFX = true;
    SoundManager::soundModeMusic = true;
}

class MainSceneGame : public TempDataFolder {
protected:
    void SetUp() override {
        TempDataFolder::SetUp();
        ResetStatics();
        GameModules::RegisterTypes();
        app = std::make_unique<engine::App>(engine::App::Settings{.headless = true, .frameTime = kFrame, .frames = -1});
        EngineModules::PlugInto(*app);
        app->world().SetSceneBuilder(engine::SceneFile::Builder());
        loaded = app->world().LoadSceneNow("Main");
        gm = GameManager::sInst;
        screens = ScreenManager::sInst;
        levels = LevelManager::sInst;
    }
    void TearDown() override {
        app.reset();
        ResetStatics();
        TempDataFolder::TearDown();
    }

    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) app->RunFrame(kFrame);
        return done();
    }
    bool ScreenOn(const std::string& name) const {
        engine::GameObject* screen = screens->GetScreen(name);
        return screen && screen->activeSelf();
    }
    engine::GameObject* Find(const std::string& path) const {
        std::string why;
        return engine::ObjectPath::Find(app->world().ActiveScene()->roots(), path, why);
    }
    // A finger's press and release on the middle of the object as laid out, one frame each.
    bool Tap(const std::string& path) {
        engine::GameObject* obj = Find(path);
        if (!obj) return false;
        const engine::Vector2 at = engine::UIRect::WorldBox(*obj->transform()).Center();
        engine::Input::FingerDown(kFinger, at);
        app->RunFrame(kFrame);
        engine::Input::FingerUp(kFinger, at);
        app->RunFrame(kFrame);
        return true;
    }
    std::string Errors() const {
        std::string text;
        for (const auto& entry : log.entries)
            if (entry.level == engine::LogLevel::Error) text += entry.text + "\n";
        return text;
    }
    bool ReachTitle() {
        if (!RunUntil([&] { return gm->state == eState::ES_TITLE_SCREEN; }, 30)) return false;
        return RunUntil([&] { return !screens->IsTransitioning() && !ScreenManager::IsCurrentScreenAnimating(); }, 120);
    }

    engine::LogCapture log;
    std::unique_ptr<engine::App> app;
    bool loaded = false;
    GameManager* gm = nullptr;
    ScreenManager* screens = nullptr;
    LevelManager* levels = nullptr;
};

TEST_F(MainSceneGame, StartsUpToTheTitleWithEveryScreenOnce) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(gm && screens && levels) << "a manager of the main scene did not wake";
    ASSERT_TRUE(ReachTitle()) << GameManager::StateName(gm->state);
    EXPECT_TRUE(ScreenOn("TitleScreen"));
    EXPECT_EQ(Errors(), "");

    // A name in both groups, or a screen listed twice, would leave one of them unreachable.
    std::set<engine::GameObject*> objects;
    for (const auto& [name, ref] : screens->screenDict) {
        EXPECT_FALSE(screens->singleScreenDict.contains(name)) << name;
        EXPECT_TRUE(objects.insert(ref.Get()).second) << name;
    }
    for (const auto& [name, ref] : screens->singleScreenDict) EXPECT_TRUE(objects.insert(ref.Get()).second) << name;
    EXPECT_EQ(objects.size(), 20u);
    EXPECT_EQ(objects.count(nullptr), 0u);
}

TEST_F(MainSceneGame, PlayLeadsThroughTheCampaignListIntoItsFirstLevel) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(gm && screens && levels);
    ASSERT_TRUE(ReachTitle());
    ASSERT_TRUE(Tap("Canvas/TitleScreen/PlayButton"));
    EXPECT_EQ(gm->state, eState::ES_LEVEL_SELECTOR);
    ASSERT_TRUE(RunUntil([&] { return !screens->IsTransitioning(); }, 120));
    EXPECT_TRUE(ScreenOn("MasterLevelSelector"));
    EXPECT_FALSE(ScreenOn("TitleScreen"));

    // One button of the shipped template per campaign level, each showing its level's number.
    engine::GameObject* frame = Find(kCampaignFrame);
    ASSERT_NE(frame, nullptr);
    const std::size_t campaign = levels->masterLevels.masterLevels.size();
    ASSERT_GT(campaign, 0u);
    EXPECT_EQ(static_cast<std::size_t>(frame->transform()->childCount()), campaign);
    engine::GameObject* first = Find(std::string(kCampaignFrame) + "/LevelButton(1)");
    ASSERT_NE(first, nullptr);
    LevelButton* button = first->GetComponent<LevelButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->levelNoText);
    EXPECT_EQ(button->levelNoText->text, "1");

    // The list scrolls the first level (the current one) into view: the buttons stand last level first.
    engine::GameObject* viewport = Find("Canvas/MasterLevelSelector/LevelList/Viewport");
    ASSERT_NE(viewport, nullptr);
    ASSERT_TRUE(RunUntil(
        [&] {
            return engine::UIRect::WorldBox(*viewport->transform())
                .Contains(engine::UIRect::WorldBox(*first->transform()).Center());
        },
        240))
        << "the current level's button was never scrolled into view";
    ASSERT_TRUE(Tap(std::string(kCampaignFrame) + "/LevelButton(1)"));
    ASSERT_TRUE(RunUntil([&] { return gm->state == eState::ES_PLAYING; }, 600)) << GameManager::StateName(gm->state);
    EXPECT_TRUE(ScreenOn("InGameUIMain"));
    EXPECT_FALSE(gm->level->tileMovers.empty()) << "the first level's tiles stand on the board";
    EXPECT_EQ(Errors(), "");
}

} // namespace
