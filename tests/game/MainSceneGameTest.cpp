// The game as it ships: the real main scene with the executable's own registration and frame phases,
// headless, from start-up to the title, through the campaign list and into a level, by scripted touches.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "audio/SoundManager.h"
#include "core/InputSystems.h"
#include "core/SerializeSystem.h"
#include "effects/CameraController.h"
#include "effects/VFXManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/CurrencyManager.h"
#include "game/GameProgressUIManager.h"
#include "game/LevelButton.h"
#include "puzzle/TileLevel.h"
#include "tests/support/MainSceneGame.h"
#include "tests/support/PlayerScreens.h"

namespace {

using gametest::kCampaignFrame;

class MainSceneGame : public gametest::MainSceneGame {};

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

    // The currencies start from the settings asset the game reads, not from built-in numbers.
    CurrencyManager* currency = CurrencyManager::sInst;
    ASSERT_TRUE(currency && currency->sys) << "the scene gives the currencies no settings";
    const auto settings = SystemVariables::LoadShared("settings/SystemVariables.json");
    EXPECT_EQ(currency->sys->startingSparkCount, settings->startingSparkCount);
    EXPECT_EQ(currency->sys->startingSkipCount, settings->startingSkipCount);
    EXPECT_EQ(currency->GetCurrencyString(CurrencyManager::eCurrencies::EC_SKIPS),
              std::to_string(settings->startingSkipCount));
}

TEST_F(MainSceneGame, TheManagersInputHubFollowsAFingerAsTheGameFlowPollsIt) {
    ASSERT_TRUE(loaded);
    ASSERT_NE(Find("Managers")->GetComponent<InputSystems>(), nullptr);
    ASSERT_NE(Find("Managers")->GetComponent<SerializeSystem>(), nullptr);
    ASSERT_TRUE(ReachTitle());
    engine::Input::FingerDown(gametest::kFinger, {100, 200});
    Frame();
    ASSERT_NE(InputSystems::inputs[0], nullptr);
    EXPECT_TRUE(InputSystems::inputs[0]->isDown);
    EXPECT_EQ(InputSystems::inputs[0]->currPos, engine::Vector2(100, 200));
    engine::Input::FingerUp(gametest::kFinger, {100, 200});
    Frame();
    EXPECT_FALSE(InputSystems::inputs[0]->isDown);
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
    ASSERT_TRUE(ScrolledIntoView(first)) << "the current level's button was never scrolled into view";
    ASSERT_TRUE(Tap(std::string(kCampaignFrame) + "/LevelButton(1)"));
    ASSERT_TRUE(RunUntil([&] { return gm->state == eState::ES_PLAYING; }, 600)) << GameManager::StateName(gm->state);
    EXPECT_TRUE(ScreenOn("InGameUIMain"));
    EXPECT_FALSE(gm->level->tileMovers.empty()) << "the first level's tiles stand on the board";
    EXPECT_EQ(Errors(), "");

    // Whoever presents the board listens to the scene's own board: the camera fitted itself as it was built.
    TileLevel* board = gm->level.Get();
    ASSERT_TRUE(CameraController::sInst && VFXManager::sInst && SoundManager::sInst && GameProgressUIManager::sInst);
    EXPECT_NE(board->levelBounds.extents, engine::Vector3());
    EXPECT_EQ(CameraController::sInst->currentBounds.extents, board->levelBounds.extents);
    EXPECT_EQ(VFXManager::sInst->board.Get(), board) << "sparks would show no effect";
    EXPECT_EQ(SoundManager::sInst->board.Get(), board) << "the board's sounds would not play";
    EXPECT_EQ(GameProgressUIManager::sInst->board.Get(), board) << "the move budget would never run out";
}

class PausedGame : public gametest::PlayerScreens {};

// The skip question takes the pause buttons' place through their ShowHide ("Hide" plays their fade and
// switches them off) and gives it back with its answer.
TEST_F(PausedGame, TheSkipQuestionStandsInThePauseButtonsPlaceAndGivesItBack) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(PlayFirstLevel() && Pause());
    engine::GameObject* buttons = Find("GameFlow/Canvas/PauseMenu/Buttons");
    ASSERT_NE(buttons, nullptr);
    auto* animator = buttons->GetComponent<engine::Animator>();
    ASSERT_TRUE(Tap("GameFlow/Canvas/PauseMenu/Buttons/Skip"));
    EXPECT_EQ(animator->CurrentStateName(), "Hide") << "the trigger, not the switch";
    ASSERT_TRUE(Settle(20));
    EXPECT_FALSE(buttons->activeSelf());
    EXPECT_TRUE(ScreenOn("SkipConfirm"));

    ASSERT_TRUE(Press("GameFlow/Canvas/SkipConfirm/Panel/No") && Settle(20));
    EXPECT_TRUE(buttons->activeSelf());
    EXPECT_FLOAT_EQ(buttons->GetComponent<engine::CanvasGroup>()->alpha, 1) << "back whole";
    EXPECT_FALSE(ScreenOn("SkipConfirm"));
    EXPECT_TRUE(gm->paused) << "still in the pause menu";
    EXPECT_EQ(Errors(), "");
}

TEST_F(PausedGame, WithNoSkipLeftTheAnswerFadesTheMusicAndLeavesThePauseMenuWhole) {
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(PlayFirstLevel());
    CurrencyManager* currency = CurrencyManager::sInst;
    currency->DrawCurrency(CurrencyManager::eCurrencies::EC_SKIPS,
                           std::stoi(currency->GetCurrencyString(CurrencyManager::eCurrencies::EC_SKIPS)));
    ASSERT_TRUE(AskToSkip());
    ASSERT_TRUE(SoundManager::sInst->currMusicTrack) << "the level's music plays";
    ASSERT_TRUE(Press("GameFlow/Canvas/SkipConfirm/Panel/Yes"));
    EXPECT_EQ(SoundManager::sInst->musicFadeDir, -1) << "the music fades out before the skips are counted";
    ASSERT_TRUE(Settle(20));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "BUY SKIPS"));
    EXPECT_EQ(gm->state, eState::ES_PLAYING) << "not skipped";
    EXPECT_TRUE(gm->paused);
    EXPECT_TRUE(Pressable("GameFlow/Canvas/PauseMenu/Buttons/Resume")) << "the way back to the level";
    EXPECT_FALSE(ScreenOn("SkipConfirm"));
}

} // namespace
