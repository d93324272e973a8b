// The main scene as the game ships it: it loads cleanly, holds every screen the game names with the state
// machine the manager drives, runs a whole transition on its own overlay, and leaves the board tappable
// behind the screens shown during play and on its results.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MainSceneWorld.h"

#include "engine/anim/Animator.h"
#include "engine/device/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "ui/RatingBar.h"
#include "ui/ScreenManager.h"
#include "ui/ScrollIntoView.h"
#include "ui/ToggleButton.h"

namespace {

// Loads the shipped scene once per test and checks it against the names and widgets the game
// relies on, then drives it through the screen manager. The name tables mirror the manager's two
// dictionaries: one for main screens, one for screens shown singly. Tests that show something step
// frames until the transition and the current screen's animation are over, because a check made
// earlier would see a half-finished state. The last group asks the event system what a press at
// the centre would land on.
const std::vector<std::string> kMainScreens = {"TitleScreen",  "LevelSelector", "MasterLevelSelector",
                                               "InGameUIMain", "GameSuccess",   "GameSkipped"};
// The sizes of both tables are compared with the dictionaries, so a screen added to the scene must
// also be added here, or to the table above, in the group the manager keeps it in.
const std::vector<std::string> kSingleScreens = {
    "GameOver",       "HurtFX",       "PauseMenu",     "SkipConfirm",          "GameProgress",
    "InGameUIBottom", "CheatActive",  "OptionsMenu",   "ClearProgressConfirm", "EOGRating",
    "RatingPanel",    "CurrencyView", "OptionsButton", "MasterLevelSelectorBG"};
// Shown while the game is paused: their clips must run at time scale 0.
// The goal panel plays its intros and the burn warning its flash on controllers of their own.
const std::vector<std::string> kOwnControllerScreens = {"GameProgress", "HurtFX"};
const std::vector<std::string> kPausedScreens = {"PauseMenu", "SkipConfirm", "OptionsMenu", "ClearProgressConfirm",
                                                 "OptionsButton"};

using uitest::MainScene;

TEST_F(MainScene, LoadsWithEveryScreenInItsGroup) {
    ASSERT_TRUE(loaded);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.entries.empty() ? "" : log.entries.front().text);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->screenDict.size(), kMainScreens.size());
    EXPECT_EQ(manager->singleScreenDict.size(), kSingleScreens.size());
    // An ASSERT in this lambda leaves just the lambda, so one bad screen does not keep the rest
    // from being checked. The trace adds the screen's name to a failure.
    auto check = [&](const std::string& name, bool single) {
        SCOPED_TRACE(name);
        const auto& group = single ? manager->singleScreenDict : manager->screenDict;
        ASSERT_TRUE(group.contains(name));
        engine::GameObject* screen = group.find(name)->second.Get();
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(screen->activeSelf()) << "every screen starts off";
        screen->SetActive(true); // its animator loads its controller as it first wakes
        const engine::Animator* animator = screen->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(animator->Controller(), nullptr);
        const bool own =
            std::find(kOwnControllerScreens.begin(), kOwnControllerScreens.end(), name) != kOwnControllerScreens.end();
        // Screens with a controller of their own are excused from the four triggers alone; they
        // still need an animator, a loaded controller and the right update mode.
        if (!own) {
            for (const char* trigger : {"Show", "Hide", "Off", "On"})
                EXPECT_GE(animator->Controller()->FindParameter(trigger), 0) << trigger;
        }
        const bool paused = std::find(kPausedScreens.begin(), kPausedScreens.end(), name) != kPausedScreens.end();
        // An equality, so it works both ways: a screen listed as paused must run on unscaled time,
        // and one that is not listed must not.
        EXPECT_EQ(animator->updateMode == engine::Animator::UpdateMode::Unscaled, paused);
        // Switched off again so that the screens wake one after another and the scene is left as
        // it was loaded.
        screen->SetActive(false);
    };
    for (const std::string& name : kMainScreens) check(name, false);
    for (const std::string& name : kSingleScreens) check(name, true);
    EXPECT_FALSE(manager->transitionScreen->gameObject()->activeSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "the screens' contents woke cleanly";
}

TEST_F(MainScene, HoldsTheWidgetsTheGameDrives) {
    ASSERT_TRUE(loaded);
    auto find = [&](const std::string& screen, const std::string& path) -> engine::GameObject* {
        // An unknown screen and a wrong path both come back as null, so the callers can fail with
        // the path's name before they touch a component.
        engine::GameObject* root = manager->GetScreen(screen);
        engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    };
    for (const char* bar : {"Panel/Visuals", "Panel/Gameplay", "Panel/PlayOnMobile"}) {
        engine::GameObject* obj = find("EOGRating", bar);
        ASSERT_NE(obj, nullptr) << bar;
        EXPECT_EQ(obj->GetComponent<RatingBar>()->ratingButtons.size(), 5u) << bar;
    }
    for (const char* bar : {"RatingPanel/Difficulty", "RatingPanel/Fun"}) {
        engine::GameObject* obj = find("GameSuccess", bar);
        ASSERT_NE(obj, nullptr) << bar;
        // Looks at the fifth slot itself: the reference has to be filled in, not just the list
        // long enough.
        EXPECT_TRUE(obj->GetComponent<RatingBar>()->ratingButtons[4]) << bar;
    }
    for (const char* toggle : {"Panel/SoundSFX", "Panel/SoundMusic"}) {
        engine::GameObject* obj = find("OptionsMenu", toggle);
        ASSERT_NE(obj, nullptr) << toggle;
        ToggleButton* button = obj->GetComponent<ToggleButton>();
        ASSERT_TRUE(button->buttonOn && button->buttonOff) << toggle;
    }
    for (const char* list : {"LevelSelector", "MasterLevelSelector"}) {
        engine::GameObject* obj = find(list, "LevelList");
        ASSERT_NE(obj, nullptr) << list;
        EXPECT_TRUE(obj->GetComponent<ScrollIntoView>()->scrollRect) << list;
    }
}

TEST_F(MainScene, RunsATransitionOnItsOwnOverlay) {
    ASSERT_TRUE(loaded);
    int calls = 0;
    // Set before the screen is asked for, so that no call can be missed; the count must be exactly
    // 1 once everything has settled.
    manager->SetTransitionOnCallback([&] { ++calls; });
    manager->ShowScreen("TitleScreen", true, 0);
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(manager->transitionScreen->gameObject()->activeSelf());
    EXPECT_TRUE(manager->GetScreen("TitleScreen")->activeSelf());

    // Paused: the pop-ups still come and go.
    engine::Time::SetTimeScale(0);
    // Shown and hidden with no frame in between, so the hide has to take effect on a screen that
    // has barely begun to appear. The limit of 60 frames is one second of real time, while scaled
    // time stands still. The fixture resets Time afterwards, which keeps the zero scale from
    // reaching other tests.
    manager->ShowScreenSingle("PauseMenu", false, false);
    manager->HideScreenSingle("PauseMenu", false, false);
    EXPECT_TRUE(RunUntil([&] { return !manager->IsScreenActive("PauseMenu"); }, 60));
}

TEST_F(MainScene, TheBurnWarningFlashesAndSwitchesItselfOff) {
    ASSERT_TRUE(loaded);
    manager->ShowScreenSingle("HurtFX", false, false);
    EXPECT_TRUE(manager->IsScreenActive("HurtFX"));
    // Nothing here asks for a hide: the screen must end by itself within 60 frames, which is one
    // second.
    EXPECT_TRUE(RunUntil([&] { return !manager->IsScreenActive("HurtFX"); }, 60));
}

struct TapCase {
    const char* name;
    std::vector<std::string> shown;
    bool hitsUi; // a press in the middle of the screen lands on the UI, not on the board
};

class TapThrough : public MainScene, public ::testing::WithParamInterface<TapCase> {};

// Builds up the state of play first, the main screen and its HUD, and then puts the case's screens
// on top. What counts is whether the press meets UI at all, so even a decorative image that takes
// raycasts over the centre would fail the cases that expect the board.
TEST_P(TapThrough, TheBoardInTheMiddleOfTheScreen) {
    ASSERT_TRUE(loaded);
    const TapCase& c = GetParam();
    manager->ShowScreen("InGameUIMain");
    for (const char* hud : {"GameProgress", "InGameUIBottom", "CurrencyView", "OptionsButton", "HurtFX"})
        manager->ShowScreenSingle(hud, false, false);
    for (const std::string& name : c.shown) {
        // The dictionary decides the call. GameSuccess is a main screen and goes through
        // ShowScreen, while GameOver and PauseMenu are shown singly over the current one.
        if (manager->screenDict.contains(name)) manager->ShowScreen(name);
        else manager->ShowScreenSingle(name, false, false);
    }
    // The wait matters: during a transition the overlay or a moving panel could lie under the
    // point and change the answer.
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    const engine::Vector2 middle{engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f};
    std::vector<engine::RaycastResult> hits = HitsAt(middle);
    EXPECT_EQ(!hits.empty(), c.hitsUi) << (hits.empty() ? "" : hits.front().gameObject->name());
}

INSTANTIATE_TEST_SUITE_P(Cases, TapThrough,
                         ::testing::Values(TapCase{"Playing", {}, false},
                                           TapCase{"GameSuccess", {"GameSuccess"}, false},
                                           TapCase{"GameSkipped", {"GameSkipped"}, false},
                                           TapCase{"GameOver", {"GameOver"}, false},
                                           TapCase{"PauseMenu", {"PauseMenu"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
