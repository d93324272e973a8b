// The shipped game on the desktop and on a simulated device: Escape (the phone's back key) goes back from
// every screen that has a back or close button, clicking only the one on top; the in-level screens keep
// to a notched screen's safe area; the drag threshold follows the screen's density.
#include <gtest/gtest.h>

#include "engine/device/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIRect.h"
#include "tests/support/PlayerScreens.h"

namespace {

using eState = GameManager::eState;

// Fixture for the tests of the back key. A press goes in through Escape and its result is awaited
// with Gone, so a screen that closes over several frames still counts as answered.
class BackKey : public gametest::PlayerScreens {
protected:
    void Escape() { PressKey("escape"); }
    // Polls until the screen is off, with a limit of 120. A screen that never closes makes this
    // return false, so the expectation fails instead of the test hanging.
    bool Gone(const std::string& screen) {
        return RunUntil([&] { return !ScreenOn(screen); }, 120);
    }
};

TEST_F(BackKey, EscapeLeavesBothListsForTheTitle) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(OpenCampaign());
    Escape();
    // Both halves must hold at once: a title shown while the list still stands, or a list gone
    // with no title yet, does not end the wait.
    EXPECT_TRUE(RunUntil([&] { return ScreenOn("TitleScreen") && !ScreenOn("MasterLevelSelector"); }, 120))
        << "from the campaign list";
    // The title has to come to rest before the second Escape. A press swallowed by a running
    // screen change would look the same as a title that ignores the key.
    ASSERT_TRUE(Settle());
    Escape();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(ScreenOn("TitleScreen")) << "the title has no way back: nothing happens";
    ASSERT_TRUE(PressOnDebugScreen("Levels"));
    ToggleDebugScreen();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(ScreenOn("LevelSelector"));
    Escape();
    EXPECT_TRUE(RunUntil([&] { return ScreenOn("TitleScreen") && !ScreenOn("LevelSelector"); }, 120))
        << "from the developer list";
    EXPECT_EQ(Errors(), "");
}

TEST_F(BackKey, EscapePausesALevelAndTheNextOneResumesIt) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(PlayFirstLevel());
    Escape();
    ASSERT_TRUE(Settle(20));
    EXPECT_TRUE(ScreenOn("PauseMenu"));
    EXPECT_EQ(engine::Time::TimeScale(), 0) << "paused";
    Escape();
    EXPECT_TRUE(Gone("PauseMenu")) << "only the menu's resume answered, not the pause button under it";
    // A running clock shows that the resume took effect. Had the same press also reached the pause
    // button, the scale would be back at 0.
    EXPECT_EQ(engine::Time::TimeScale(), 1);

    ASSERT_TRUE(AskToSkip());
    ASSERT_TRUE(ScreenOn("SkipConfirm"));
    Escape();
    EXPECT_TRUE(Gone("SkipConfirm")) << "the skip question's No";
    EXPECT_EQ(gm->state, eState::ES_PLAYING) << "nothing skipped";
    EXPECT_EQ(Errors(), "");
}

TEST_F(BackKey, EscapeClosesTheMenusAndQuestions) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(ReachTitle());
    ASSERT_TRUE(Press("Canvas/TitleScreen/OptionsButton") && Settle(10));
    ASSERT_TRUE(ScreenOn("OptionsMenu"));
    ASSERT_TRUE(Press("Canvas/OptionsMenu/Panel/ClearProgressButton") && Settle(10));
    ASSERT_TRUE(ScreenOn("ClearProgressConfirm"));
    Escape();
    EXPECT_TRUE(Gone("ClearProgressConfirm")) << "the question's No";
    ASSERT_TRUE(Settle(10));
    // Either outcome is accepted here: the options menu still standing under the closed question,
    // or gone along with it. It is reopened in the second case so that the next Escape has a menu
    // to close.
    if (!ScreenOn("OptionsMenu")) {
        ASSERT_TRUE(Press("Canvas/TitleScreen/OptionsButton") && Settle(10));
    }
    Escape();
    EXPECT_TRUE(Gone("OptionsMenu"));
    EXPECT_EQ(gm->state, eState::ES_TITLE_SCREEN) << "one press closed the menu, nothing more";

    ASSERT_TRUE(ShowSingle("EOGRating"));
    Escape();
    EXPECT_TRUE(Gone("EOGRating"));
    EXPECT_EQ(Errors(), "");
}

// Plays the shipped game on a simulated screen with insets on all four sides and twice the 160 dpi
// base density.
class NotchedDevice : public gametest::PlayerScreens {
protected:
    void BeforeLoad() override {
        engine::Screen::SetSafeAreaInsets(30, 120, 30, 60); // a notch at the top, a bar at the bottom
        engine::Screen::SetDpiOverride(320);
    }
    // The insets and the density belong to engine::Screen, not to this fixture, so they would
    // outlive the test and shift the layout of later ones unless zeroed here.
    void AfterGame() override {
        engine::Screen::SetSafeAreaInsets(0, 0, 0, 0);
        engine::Screen::SetDpiOverride(0);
    }
    // True when the object's box lies inside the safe area, give or take half a pixel for
    // rounding: with a safe left edge at 30, a box starting at 29.6 passes and one at 29.4 fails.
    // A path that finds nothing gives false, so a renamed object fails the test rather than
    // slipping through.
    bool InSafeArea(const std::string& path) const {
        engine::GameObject* obj = Find(path);
        if (!obj) return false;
        const engine::Rect box = engine::UIRect::WorldBox(*obj->transform());
        const engine::Rect safe = engine::Screen::SafeArea();
        return box.XMin() >= safe.XMin() - 0.5f && box.XMax() <= safe.XMax() + 0.5f &&
               box.YMin() >= safe.YMin() - 0.5f && box.YMax() <= safe.YMax() + 0.5f;
    }
};

TEST_F(NotchedDevice, TheInLevelScreensKeepToTheSafeAreaAndDragsFollowTheDensity) {
    ASSERT_TRUE(loaded);
    Frame();
    EXPECT_EQ(engine::EventSystem::current()->pixelDragThreshold, 20) << "10 pixels at 160 dpi, 20 at 320";
    ASSERT_TRUE(PlayFirstLevel());
    for (const char* path : {"GameFlow/Canvas/InGameUIMain", "GameFlow/Canvas/InGameUIMain/Pause",
                             "GameFlow/Canvas/InGameUIBottom/Restart", "GameFlow/Canvas/InGameUIBottom/Exit",
                             "GameFlow/Canvas/GameProgress"})
        EXPECT_TRUE(InSafeArea(path)) << path;
    // A fatal failure inside a helper only returns from that helper; this wrapper makes it end the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(Shot("NotchedLevel"));
    ASSERT_TRUE(Pause());
    EXPECT_TRUE(InSafeArea("GameFlow/Canvas/PauseMenu"));

    // Turned to landscape, the screens follow in the frame the new area is seen.
    ASSERT_TRUE(engine::Screen::SetSize(960, 540));
    Frame(2);
    EXPECT_TRUE(InSafeArea("GameFlow/Canvas/PauseMenu"));
    EXPECT_TRUE(InSafeArea("GameFlow/Canvas/InGameUIMain"));
    ASSERT_NO_FATAL_FAILURE(Shot("NotchedPauseLandscape"));
    EXPECT_EQ(Errors(), "");
}

} // namespace
