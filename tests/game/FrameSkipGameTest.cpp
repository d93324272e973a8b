// The shipped game with frame skipping on, played through a window's loop on a made-up clock: after a frame
// that leaves nothing moving, the loop sleeps as long as the app allows (a wake that nothing asked for is
// the longest frame). Every animation still plays to its end (the transition overlay, the list's scroll,
// the button fades, the fly-in, the goal panel's intros, the fire), the still title, level, pause menu and
// success screen draw nothing and cost a few frames a second, a tap or a drag draws in its own frame, and
// no wake that nothing asked for ever finds the picture changed: that would be motion nobody reported, frozen
// in a window.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/LevelRunner.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Graphics.h"
#include "engine/time/Time.h"
#include "game/SaveData.h"
#include "puzzle/TileMover.h"
#include "puzzle/TweenTilePresentation.h"
#include "tests/support/CampaignFiles.h"
#include "tests/support/PlayerScreens.h"

namespace {

using eState = GameManager::eState;
using gametest::kCampaignFrame;
using gametest::kFrame;

// A level with nothing burning at its start and no drag hint: it stands still once it has flown in.
constexpr int kStillLevel = 9;
constexpr const char* kStillLevelName = "levels/campaign/TL_10_FlintAndPaper.txt";

class FrameSkippingGame : public gametest::PlayerScreens {
protected:
    void BeforeLoad() override {
        engine::PlayerPrefs::SetInt(std::string(SaveData::SAVE_LEVELS_UNLOCKED), kStillLevel);
        engine::PlayerPrefs::SetInt(std::string(SaveData::SAVE_CURRENT_LEVEL), kStillLevel);
        engine::PlayerPrefs::Save();
        TilePresentation::Install(&presentation);
    }
    void AfterGame() override { TilePresentation::Install(nullptr); }
    void SetUp() override {
        gametest::PlayerScreens::SetUp();
        graphics = engine::Graphics::Create(engine::Graphics::BE_NULL);
        app->SetPhase(engine::FramePhase::Render, [this] { graphics->RenderFrame(app->world()); });
    }

    // One turn of the window's loop: a frame's time while anything moves, else the whole idle wait.
    void Frame(int frames = 1) override {
        for (int i = 0; i < frames; ++i) {
            const double idle = app->IdleSeconds();
            const bool unasked = idle >= engine::Time::MaximumDeltaTime();
            const int drawn = app->FramesDrawn();
            app->RunFrame(idle > 0 ? static_cast<float>(idle) : kFrame);
            clock += idle > 0 ? idle : kFrame;
            lastDrawn = app->FramesDrawn() > drawn;
            if (unasked && lastDrawn)
                frozen.push_back(std::string(GameManager::StateName(gm->state)) + " at frame " +
                                 std::to_string(app->FramesRun()));
        }
    }
    // Once settled, three seconds of the clock pass without a frame drawn and with few frames run.
    void ExpectStill(const char* where) {
        SCOPED_TRACE(where);
        ASSERT_TRUE(RunUntil([&] { return app->IdleSeconds() > 0; }, 600)) << "never went still";
        const int drawn = app->FramesDrawn(), run = app->FramesRun();
        const double until = clock + 3.0;
        while (clock < until) Frame();
        EXPECT_EQ(app->FramesDrawn(), drawn) << "frames drawn at a still screen";
        EXPECT_LE(app->FramesRun() - run, 12) << "a still screen should wake three times a second";
    }
    // A finger's press and release, each in a frame of its own, as events that end the idle wait at once.
    bool TapDraws(const std::string& path) {
        engine::GameObject* obj = Find(path);
        if (!obj) return false;
        const engine::Vector2 at = engine::UIRect::WorldBox(*obj->transform()).Center();
        engine::Input::FingerDown(gametest::kFinger, at);
        app->RunFrame(kFrame);
        const bool pressDrawn = app->FramesDrawn() > 0 && app->IdleSeconds() == 0;
        engine::Input::FingerUp(gametest::kFinger, at);
        app->RunFrame(kFrame);
        return pressDrawn;
    }

    TweenTilePresentation presentation;
    std::unique_ptr<engine::Graphics> graphics;
    double clock = 0;
    bool lastDrawn = false;
    std::vector<std::string> frozen; // wakes nothing asked for that found the picture changed
};

TEST_F(FrameSkippingGame, PlaysEveryAnimationToItsEndAndDrawsNothingWhileStill) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(gm && screens && levels && gm->level) << "a manager of the main scene did not wake";
    ASSERT_TRUE(ReachTitle());
    ASSERT_NO_FATAL_FAILURE(ExpectStill("the title"));

    // The play button's press fades its tint and draws in its own frame; the overlay then runs its course.
    const int beforeTap = app->FramesDrawn();
    EXPECT_TRUE(TapDraws("Canvas/TitleScreen/PlayButton")) << "the press did not draw at once";
    EXPECT_GT(app->FramesDrawn(), beforeTap);
    ASSERT_EQ(gm->state, eState::ES_LEVEL_SELECTOR);
    ASSERT_TRUE(RunUntil([&] { return !screens->IsTransitioning(); }, 600)) << "the overlay never finished";
    EXPECT_TRUE(ScreenOn("MasterLevelSelector"));
    const std::string button = std::string(kCampaignFrame) + "/LevelButton(" + std::to_string(kStillLevel + 1) + ")";
    ASSERT_TRUE(ScrolledIntoView(Find(button))) << "the list never scrolled the current level into view";
    ASSERT_NO_FATAL_FAILURE(ExpectStill("the level list"));

    // The level's button: the overlay, the fly-in and the goal panel's intros, to play.
    EXPECT_TRUE(TapDraws(button));
    ASSERT_TRUE(RunUntil([&] { return gm->state == eState::ES_PLAYING; }, 1200)) << GameManager::StateName(gm->state);
    ASSERT_NE(gm->level->levelDef, nullptr);
    ASSERT_EQ(gm->level->levelDef->assetName, kStillLevelName);
    ASSERT_NO_FATAL_FAILURE(ExpectStill("the level"));
    for (const auto& mover : gm->level->tileMovers) {
        ASSERT_TRUE(mover);
        EXPECT_EQ(mover->transform()->position(), mover->basePosition) << "a tile stopped short of its cell";
    }

    // Paused, with time standing still: the menu's own clips play, then nothing moves; resumed, play goes on.
    ASSERT_TRUE(Pause());
    ASSERT_NO_FATAL_FAILURE(ExpectStill("the pause menu"));
    ASSERT_TRUE(Press("GameFlow/Canvas/PauseMenu/Buttons/Resume"));
    ASSERT_TRUE(RunUntil([&] { return !gm->paused && ScreenOn("InGameUIMain"); }, 600));

    // The solution as drags: each drag draws in its own frames, the fire plays out, the level is won.
    std::vector<LevelRunner::Move> moves;
    std::string error;
    ASSERT_TRUE(LevelRunner::ParseMoves(campaign::Solution(kStillLevelName), moves, error)) << error;
    for (const LevelRunner::Move& m : moves) {
        ASSERT_TRUE(RunUntil([&] { return gm->state != eState::ES_PLAYING || !gm->level->activelyChanging; }, 1200));
        if (gm->state != eState::ES_PLAYING) break;
        const int before = app->FramesDrawn();
        Drag(m.x, m.z, m.direction, 0.2f);
        EXPECT_GT(app->FramesDrawn(), before) << "the drag drew nothing";
    }
    ASSERT_TRUE(RunUntil([&] { return gm->state == eState::ES_GAME_SUCCESS; }, 2400))
        << GameManager::StateName(gm->state);
    ASSERT_NO_FATAL_FAILURE(ExpectStill("the success screen"));

    EXPECT_TRUE(frozen.empty()) << "the picture changed at wakes nothing asked for: " << frozen.front() << " (and "
                                << frozen.size() - 1 << " more)";
    EXPECT_EQ(Errors(), "");
}

} // namespace
