// A new player's first visit, headless on the shipped main scene from a fresh data folder: the title, the
// campaign list with only its first level open, that level won by its solution, the list showing it done
// and the next one revealed, the second level lost, then skipped for one skip, the way back to the title,
// the developer list and back again. With KINDLING_SCREENSHOT_DIR set, every stop is drawn on the offscreen
// GLES driver and saved there as a PNG to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/LevelRunner.h"
#include "engine/ui/Text.h"
#include "game/CurrencyManager.h"
#include "game/LevelButton.h"
#include "tests/game/ScreenChecks.h"
#include "tests/support/CampaignFiles.h"
#include "tests/support/PlayerScreens.h"

namespace {

using eState = GameManager::eState;
using eDirection = TileDef::eDirection;

class Journey : public gametest::PlayerScreens {
protected:
    void Shot(const std::string& name) { PlayerScreens::Shot("Journey-" + name); }
    std::string Shown(const std::string& path) const {
        engine::GameObject* obj = Find(path);
        auto* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no text at " + path + ">";
    }
    bool BadgeOn(int level, const std::string& badge) const {
        engine::GameObject* obj = Find(CampaignButton(level) + "/" + badge);
        return obj && obj->activeInHierarchy();
    }
    // Two buttons drawn in clearly different colours, read at their middles.
    bool LookApart(const std::string& a, const std::string& b) const {
        auto colour = [&](const std::string& path) {
            return gametest::DrawnColourAt(engine::UIRect::WorldBox(*Find(path)->transform()).Center());
        };
        const engine::Color ca = colour(a), cb = colour(b);
        return std::fabs(ca.r - cb.r) + std::fabs(ca.g - cb.g) + std::fabs(ca.b - cb.b) > 0.3f;
    }
    bool WinBySolution(const std::string& level) {
        std::vector<LevelRunner::Move> moves;
        std::string error;
        if (!LevelRunner::ParseMoves(campaign::Solution(level), moves, error)) return false;
        for (const LevelRunner::Move& m : moves) {
            if (!RunUntil([&] { return gm->state == eState::ES_PLAYING && Quiet(); }, 1200)) return false;
            Drag(m.x, m.z, m.direction, 0.2f);
        }
        return RunUntil([&] { return gm->state == eState::ES_GAME_SUCCESS; }, 1800);
    }
};

TEST_F(Journey, ANewPlayersFirstVisit) {
    ASSERT_TRUE(loaded);
    const std::vector<std::string> campaignLevels = campaign::CampaignLevels();
    ASSERT_GE(campaignLevels.size(), 2u);
    const SystemVariables& settings = *gm->sys;
    const std::string sparks = "Canvas/CurrencyView/Sparks/Count", skips = "Canvas/CurrencyView/Skips/Count";

    ASSERT_TRUE(ReachTitle());
    ASSERT_NO_FATAL_FAILURE(Shot("01-Title"));

    // The campaign: level 1 open, level 2 locked and deaf to presses; the settings' starting amounts.
    ASSERT_TRUE(Press("Canvas/TitleScreen/PlayButton") && Settle());
    ASSERT_NO_FATAL_FAILURE(Shot("02-Campaign"));
    EXPECT_TRUE(Pressable(CampaignButton(1)));
    EXPECT_FALSE(Pressable(CampaignButton(2)));
    EXPECT_EQ(StateOf(CampaignButton(1)), "On") << "revealed, then open";
    EXPECT_EQ(StateOf(CampaignButton(2)), "Off");
    EXPECT_TRUE(BadgeOn(2, "Locked"));
    EXPECT_FALSE(BadgeOn(1, "Locked"));
    EXPECT_EQ(Shown(sparks), std::to_string(settings.startingSparkCount));
    EXPECT_EQ(Shown(skips), std::to_string(settings.startingSkipCount));
    ASSERT_TRUE(ScrolledIntoView(Find(CampaignButton(2))));
    Tap(CampaignButton(2));
    EXPECT_EQ(gm->state, eState::ES_LEVEL_SELECTOR) << "a locked level does not start";

    // Level 1 won: a tutorial asks for no rating.
    ASSERT_TRUE(StartLevel(Find(CampaignButton(1))));
    ASSERT_NO_FATAL_FAILURE(Shot("03-Level1"));
    ASSERT_TRUE(WinBySolution(campaignLevels[0])) << GameManager::StateName(gm->state);
    ASSERT_TRUE(Settle(30));
    ASSERT_NO_FATAL_FAILURE(Shot("04-Won"));
    EXPECT_TRUE(ScreenOn("GameSuccess"));
    EXPECT_FALSE(gm->levelRatingPanel->activeInHierarchy()) << "no rating panel after a tutorial";

    // Back on the list: level 1 done, level 2 revealed and open.
    ASSERT_TRUE(Press("GameFlow/Canvas/GameSuccess/Proceed"));
    ASSERT_TRUE(RunUntil([&] { return ScreenOn("MasterLevelSelector"); }, 600) && Settle(60));
    ASSERT_NO_FATAL_FAILURE(Shot("05-CampaignAfterAWin"));
    EXPECT_EQ(StateOf(CampaignButton(1)), "SuccessOn") << "its success played, then done";
    EXPECT_TRUE(BadgeOn(1, "Done"));
    EXPECT_EQ(StateOf(CampaignButton(2)), "On") << "revealed, then open";
    EXPECT_TRUE(Pressable(CampaignButton(2)));
    EXPECT_FALSE(BadgeOn(2, "Locked"));

    // Level 2 lost. It has no move budget and its goal (burn every crate) can always still be met, so no
    // play loses it; the state machine enters the loss as a lost level would.
    ASSERT_TRUE(StartLevel(Find(CampaignButton(2))));
    Drag(0, 2, eDirection::EAST, 0.2f);
    ASSERT_TRUE(Finish(eState::ES_GAME_OVER));
    ASSERT_NO_FATAL_FAILURE(Shot("06-Lost"));
    EXPECT_TRUE(ScreenOn("GameOver"));
    ASSERT_TRUE(Press("GameFlow/Canvas/InGameUIBottom/Exit"));
    ASSERT_TRUE(RunUntil([&] { return ScreenOn("MasterLevelSelector"); }, 600) && Settle());

    // Level 2 skipped from the pause menu: one skip less on the list.
    ASSERT_TRUE(StartLevel(Find(CampaignButton(2))));
    ASSERT_TRUE(Pause());
    ASSERT_NO_FATAL_FAILURE(Shot("07-Paused"));
    ASSERT_TRUE(Press("GameFlow/Canvas/PauseMenu/Buttons/Skip") && Settle(20));
    ASSERT_NO_FATAL_FAILURE(Shot("08-SkipQuestion"));
    ASSERT_TRUE(Press("GameFlow/Canvas/SkipConfirm/Panel/Yes") && Settle(20));
    ASSERT_NO_FATAL_FAILURE(Shot("09-Skipped"));
    ASSERT_TRUE(RunUntil([&] { return ScreenOn("MasterLevelSelector"); }, 900) && Settle(60));
    ASSERT_NO_FATAL_FAILURE(Shot("10-CampaignAfterASkip"));
    EXPECT_EQ(Shown(skips), std::to_string(settings.startingSkipCount - 1));
    EXPECT_TRUE(BadgeOn(2, "Skipped"));
    EXPECT_TRUE(LookApart(CampaignButton(2), CampaignButton(3))) << "a skipped level looks like the open one";

    // Back to the title, into the developer list (from the debug screen: a player meets it nowhere) and out
    // again.
    ASSERT_TRUE(Press("Canvas/MasterLevelSelector/BackButton") && Settle());
    EXPECT_TRUE(ScreenOn("TitleScreen"));
    EXPECT_FALSE(ScreenOn("CurrencyView"));
    ASSERT_TRUE(PressOnDebugScreen("Levels"));
    ToggleDebugScreen();
    ASSERT_TRUE(Settle());
    ASSERT_NO_FATAL_FAILURE(Shot("11-DeveloperList"));
    engine::GameObject* frame = Find(gametest::kDeveloperFrame);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->transform()->childCount(), 8) << "the flow and mechanics levels";
    ASSERT_TRUE(Press("Canvas/LevelSelector/BackButton") && Settle());
    ASSERT_NO_FATAL_FAILURE(Shot("12-TitleAgain"));
    EXPECT_TRUE(ScreenOn("TitleScreen"));
    EXPECT_FALSE(ScreenOn("LevelSelector"));
    EXPECT_EQ(Errors(), "");
}

} // namespace
