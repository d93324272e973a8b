// Every screen of the shipped main scene, portrait, landscape and on a wide, low window, with and without a
// notch, reached as a player reaches it: what can be pressed neither overlaps nor leaves the screen, every
// text reads against what is drawn behind it, and with a notch nothing pressed or read sits in the insets.
// A level whose window narrows keeps its whole board on screen. With KINDLING_SCREENSHOT_DIR set, each is
// saved there as Screen-<screen><orientation>[Notch].png.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/device/Screen.h"
#include "engine/ui/ScrollRect.h"
#include "game/RatingManager.h"
#include "tests/game/ScreenChecks.h"
#include "tests/support/PlayerScreens.h"

namespace {

using gametest::PlayerScreens;
using eState = GameManager::eState;

// Declared ahead because the parameter type holds a pointer to a member of the fixture, while the
// fixture in turn needs the parameter type for its base class.
class ScreensReadCleanly;
using Visit = bool (ScreensReadCleanly::*)();

struct ScreenCase {
    // Goes into both the test's name and the screenshot's file name, so it must be unique and hold
    // only letters, digits or underscores.
    const char* name;
    Visit reach;
    bool boardInView = false; // the board is what the screen shows: no UI over its cells
};
using Resolution = gametest::ScreenSize;

using gametest::Insets;
constexpr Insets kNoInsets{"", 0, 0, 0, 0};

class ScreensReadCleanly : public PlayerScreens,
                           public ::testing::WithParamInterface<std::tuple<ScreenCase, Resolution, bool>> {
public:
    bool Title() { return ReachTitle(); }
    bool Campaign() { return OpenCampaign(); }
    bool DeveloperList() { return OpenDeveloperList(); }
    bool Playing() { return PlayFirstLevel(); }
    bool Paused() { return PlayFirstLevel() && Pause(); }
    bool SkipQuestion() { return PlayFirstLevel() && AskToSkip(); }
    bool Skipped() { return PlayFirstLevel() && Skip(); }
    bool Lost() { return PlayFirstLevel() && Finish(eState::ES_GAME_OVER); }
    bool WonTutorial() { return PlayFirstLevel() && Finish(eState::ES_GAME_SUCCESS); }
    // A level that is no tutorial asks for the player's ratings on its success screen.
    bool WonWithRating() {
        return OpenDeveloperList() && StartLevel(ListButton(gametest::kDeveloperFrame, 0), false) &&
               Finish(eState::ES_GAME_SUCCESS);
    }
    // Every look of a campaign button at once: done, skipped, open and locked ones.
    bool CampaignInProgress() {
        if (!PlayFirstLevel() || !Finish(eState::ES_GAME_SUCCESS) || !Press("GameFlow/Canvas/GameSuccess/Proceed"))
            return false;
        if (!RunUntil([&] { return ScreenOn("MasterLevelSelector"); }, 600) || !Settle(60)) return false;
        if (!StartLevel(Find(CampaignButton(2))) || !Skip()) return false;
        if (!RunUntil([&] { return ScreenOn("MasterLevelSelector"); }, 900) || !Settle(60)) return false;
        return Find(CampaignButton(2) + "/Skipped") != nullptr;
    }
    // The last levels, hard and locked, at the top of the list.
    bool CampaignScrolledToTheTop() {
        if (!OpenCampaign()) return false;
        engine::GameObject* list = Find("Canvas/MasterLevelSelector/LevelList");
        auto* scroll = list ? list->GetComponent<engine::ScrollRect>() : nullptr;
        if (!scroll) return false;
        scroll->SetVerticalNormalizedPosition(1);
        scroll->StopMovement();
        Frame(5);
        return Find(std::string(gametest::kCampaignFrame) + "/LevelButton(" +
                    std::to_string(levels->masterLevels.masterLevels.size()) + ")/Hard") != nullptr;
    }
    bool Options() { return OpenCampaign() && ShowSingle("OptionsMenu"); }
    bool OptionsOverTheTitle() { return ReachTitle() && Press("Canvas/TitleScreen/OptionsButton") && Settle(30); }
    bool ClearProgressQuestion() { return Options() && ShowSingle("ClearProgressConfirm"); }
    bool EndOfGameRating() { return OpenCampaign() && ShowSingle("EOGRating"); }
    bool OptionsFromPause() {
        return PlayFirstLevel() && Pause() && Press("GameFlow/Canvas/PauseMenu/Buttons/Options") && Settle(20);
    }
    bool DesignerRating() {
        if (!PlayFirstLevel()) return false;
        RatingManager::sInst->StartRating();
        return Settle(20);
    }

    Insets Notch() const { return std::get<2>(GetParam()) ? gametest::NotchFor(std::get<1>(GetParam())) : kNoInsets; }

protected:
    void BeforeLoad() override {
        const Resolution& r = std::get<1>(GetParam());
        engine::Screen::SetSize(r.width, r.height);
        const Insets n = Notch();
        engine::Screen::SetSafeAreaInsets(n.left, n.top, n.right, n.bottom);
    }
};

TEST_P(ScreensReadCleanly, PressablesApartAndOnScreenAndTextsReadable) {
    ASSERT_TRUE(loaded);
    const auto& [screen, resolution, notched] = GetParam();
    ASSERT_EQ(engine::Screen::Width(), resolution.width);
    ASSERT_TRUE((this->*screen.reach)()) << "could not reach " << screen.name << " (state "
                                         << GameManager::StateName(gm->state) << ")";
    for (const std::string& fault : gametest::PressableLayoutFaults(resolution.width, resolution.height))
        ADD_FAILURE() << fault;
    for (const std::string& fault : gametest::ContrastFaults(4.5f)) ADD_FAILURE() << fault;
    for (const std::string& fault : gametest::ShowThroughFaults(resolution.width, resolution.height))
        ADD_FAILURE() << fault;
    if (screen.boardInView)
        for (const std::string& fault :
             gametest::BoardCoverFaults(BoardOnScreen(), resolution.width, resolution.height))
            ADD_FAILURE() << fault;
    for (const std::string& fault : gametest::InsetFaults(engine::Screen::SafeArea())) ADD_FAILURE() << fault;
    ASSERT_NO_FATAL_FAILURE(Shot(std::string("Screen-") + screen.name + resolution.name + Notch().name));
}

INSTANTIATE_TEST_SUITE_P(
    MainScene, ScreensReadCleanly,
    ::testing::Combine(
        ::testing::Values(ScreenCase{"Title", &ScreensReadCleanly::Title},
                          ScreenCase{"Campaign", &ScreensReadCleanly::Campaign},
                          ScreenCase{"CampaignInProgress", &ScreensReadCleanly::CampaignInProgress},
                          ScreenCase{"CampaignScrolledToTheTop", &ScreensReadCleanly::CampaignScrolledToTheTop},
                          ScreenCase{"DeveloperList", &ScreensReadCleanly::DeveloperList},
                          ScreenCase{"Playing", &ScreensReadCleanly::Playing, true},
                          ScreenCase{"Paused", &ScreensReadCleanly::Paused},
                          ScreenCase{"SkipQuestion", &ScreensReadCleanly::SkipQuestion},
                          ScreenCase{"Skipped", &ScreensReadCleanly::Skipped, true},
                          ScreenCase{"Lost", &ScreensReadCleanly::Lost, true},
                          ScreenCase{"WonTutorial", &ScreensReadCleanly::WonTutorial, true},
                          ScreenCase{"WonWithRating", &ScreensReadCleanly::WonWithRating},
                          ScreenCase{"Options", &ScreensReadCleanly::Options},
                          ScreenCase{"OptionsOverTheTitle", &ScreensReadCleanly::OptionsOverTheTitle},
                          ScreenCase{"ClearProgressQuestion", &ScreensReadCleanly::ClearProgressQuestion},
                          ScreenCase{"EndOfGameRating", &ScreensReadCleanly::EndOfGameRating},
                          ScreenCase{"OptionsFromPause", &ScreensReadCleanly::OptionsFromPause},
                          ScreenCase{"DesignerRating", &ScreensReadCleanly::DesignerRating}),
        ::testing::ValuesIn(gametest::kScreenSizes), ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name +
               (std::get<2>(info.param) ? "Notch" : "");
    });

// A window made narrower during a level, as a player drags its edge: the camera fits the board again, so
// every cell stays on screen and the UI keeps off it.
class NarrowedWindow : public PlayerScreens {
protected:
    void BeforeLoad() override { engine::Screen::SetSize(540, 960); }
};

TEST_F(NarrowedWindow, KeepsTheWholeBoardOnScreen) {
    ASSERT_TRUE(loaded);
    // The first level whose board spans the screen's width: seven cells, a candle and crates at its sides.
    ASSERT_TRUE(OpenCampaign() && PressOnDebugScreen("UnlockAll"));
    ToggleDebugScreen();
    ASSERT_TRUE(Settle() && StartLevel(Find(CampaignButton(8))));
    ASSERT_EQ(gm->level->levelDef->width, 7);
    const engine::Rect before = BoardOnScreen();
    ASSERT_GT(before.XMin(), 0);
    ASSERT_LT(before.XMax(), 540);

    ASSERT_TRUE(engine::Screen::SetSize(400, 900));
    ASSERT_TRUE(Settle(2));
    const engine::Rect board = BoardOnScreen();
    EXPECT_GE(board.XMin(), 0);
    EXPECT_LE(board.XMax(), 400);
    EXPECT_GE(board.YMin(), 0);
    EXPECT_LE(board.YMax(), 900);
    EXPECT_LT(board.width, before.width) << "drawn smaller to fit";
    for (const std::string& fault : gametest::BoardCoverFaults(board, 400, 900)) ADD_FAILURE() << fault;
    for (const std::string& fault : gametest::PressableLayoutFaults(400, 900)) ADD_FAILURE() << fault;
    ASSERT_NO_FATAL_FAILURE(Shot("Screen-PlayingNarrowed"));
}

// The check itself: the ratios it compares against.
TEST(ContrastRatio, RunsFromOneToTwentyOne) {
    // White against black: 1.05 / 0.05 is 21, the largest ratio there is.
    EXPECT_FLOAT_EQ(gametest::ContrastRatio(1, 0), 21);
    EXPECT_FLOAT_EQ(gametest::ContrastRatio(0.3f, 0.3f), 1);
    EXPECT_FLOAT_EQ(gametest::ContrastRatio(0, 1), gametest::ContrastRatio(1, 0));
}

} // namespace
