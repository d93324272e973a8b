// The whole game, headless, driven through scripted touches only: start-up, the title, the campaign list,
// levels won, lost and restarted, and the result screens' taps.
#include <gtest/gtest.h>

#include <algorithm>

#include "FlowFixture.h"
#include "audio/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/GameControls.h"
#include "game/GameProgressUIManager.h"
#include "game/LevelManager.h"
#include "game/ProgressIndicator.h"
#include "game/SaveData.h"
#include "puzzle/Tile.h"
#include "puzzle/TileLevel.h"
#include "puzzle/TileMover.h"
#include "ui/ScreenManager.h"

namespace {

using eState = GameManager::eState;
using eDirection = TileDef::eDirection;

class WholeGame : public FlowFixture {
protected:
    const SaveData::LevelStatus& Status(Level index) const {
        return *save->GetStatus(levels->masterLevels.masterLevels[index]->uniqueID);
    }
};

TEST_F(WholeGame, StartsUpToTheTitleOnceTheSoundsAreLoaded) {
    ASSERT_TRUE(StartToTitle()) << PathText(path);
    EXPECT_EQ(path, (std::vector<eState>{eState::ES_INIT, eState::ES_TITLE_SCREEN}));
    EXPECT_TRUE(ScreenOn("TitleScreen"));
    EXPECT_EQ(LastMusic(), "MusicTitle");
    EXPECT_FALSE(controls->controlsActive);
    EXPECT_TRUE(log.Contains("Sound system initialised: "));

    // The play button: two button sounds, the title music faded, and the campaign list behind the overlay.
    log.Clear();
    ASSERT_TRUE(TapButton("UI/TitleScreen/Play"));
    EXPECT_EQ(gm->state, eState::ES_LEVEL_SELECTOR);
    EXPECT_TRUE(levels->masterLevelMode);
    ASSERT_TRUE(sound->fadeMusicTrack);
    EXPECT_EQ(sound->fadeMusicTrack->clip->name(), "MusicTitle") << "the title music fades out";
    EXPECT_EQ(sound->musicFadeDir, -1);
    for (const char* button : {"ButtonProceed", "ButtonSelect"}) EXPECT_EQ(SourcesPlaying(button), 1) << button;
    ASSERT_TRUE(RunUntil([&] { return !screens->IsTransitioning(); }, 120));
    EXPECT_TRUE(ScreenOn("MasterLevelSelector"));
    EXPECT_FALSE(ScreenOn("TitleScreen"));
}

TEST_F(WholeGame, WinsALevelByADrag) {
    ASSERT_TRUE(PlayLevel(kSpark)) << PathText(path);
    EXPECT_TRUE(TilesInPlace()) << "the goal panel's intro outlasts the fly-in";
    EXPECT_EQ(Status(kSpark).totalTries, 1);
    EXPECT_TRUE(controls->controlsActive);
    EXPECT_EQ(MovesShown(), "2");
    ASSERT_NE(Item(0, 0), nullptr);
    // The first campaign level shows its drag hint over its cardboard box.
    engine::GameObject* hint = gm->tutorialDrag[0].Get();
    ASSERT_TRUE(hint->activeSelf());
    EXPECT_EQ(hint->transform()->position(), Item(1, 1)->GetComponent<TileMover>()->basePosition);

    Drag(0, 0, eDirection::EAST, 0.2f);
    EXPECT_FALSE(hint->activeSelf()) << "a move hides the hint";
    EXPECT_EQ(gm->moveCount, 1);
    EXPECT_EQ(MovesShown(), "1");
    EXPECT_NE(Item(1, 0), nullptr) << "the flint stands against the rock";
    ASSERT_TRUE(RunUntilState(eState::ES_GAME_SUCCESS, 600)) << PathText(path);

    EXPECT_EQ(PathFrom(eState::ES_GAME_START),
              (std::vector<eState>{eState::ES_GAME_START, eState::ES_START_PLAYING, eState::ES_PLAYING,
                                   eState::ES_PLAYING_PRE_SUCCESS, eState::ES_GAME_SUCCESS}))
        << PathText(path);
    EXPECT_EQ(gm->tileDestroyedCount[TileDef::eTile::ET_CARDBOARD_BOX], 1);
    EXPECT_FALSE(controls->controlsActive);
    EXPECT_TRUE(Status(kSpark).levelCompleted);
    EXPECT_TRUE(analytics.Contains("LevelClear LevelID=TL_FLOW_Spark"));
    Frame(30);
    EXPECT_TRUE(ScreenOn("GameSuccess"));
    EXPECT_FALSE(ScreenOn("InGameUIMain"));
    EXPECT_TRUE(gm->levelRatingPanel->activeSelf()) << "a level not rated yet asks for ratings";
    EXPECT_EQ(LastMusic(), "MusicSuccess");
}

TEST_F(WholeGame, TheProceedButtonStoresTheRatingsAndReturnsToTheList) {
    ASSERT_TRUE(PlayLevel(kSpark)) << PathText(path);
    Drag(0, 0, eDirection::EAST, 0.2f);
    ASSERT_TRUE(RunUntilState(eState::ES_GAME_SUCCESS, 600)) << PathText(path);
    Frame(30);
    ASSERT_TRUE(TapButton("GameFlow/Canvas/GameSuccess/RatingPanel/Difficulty/Star2"));
    ASSERT_TRUE(TapButton("GameFlow/Canvas/GameSuccess/RatingPanel/Fun/Star4"));
    ASSERT_EQ(gm->state, eState::ES_GAME_SUCCESS) << "the bars are UI: no tap on the board";

    ASSERT_TRUE(TapButton("GameFlow/Canvas/GameSuccess/Proceed"));
    EXPECT_EQ(PathFrom(eState::ES_GAME_SUCCESS),
              (std::vector<eState>{eState::ES_GAME_SUCCESS, eState::ES_PROCEED, eState::ES_LEVEL_SELECTOR}));
    EXPECT_EQ(Status(kSpark).ratingDifficulty, 2);
    EXPECT_EQ(Status(kSpark).ratingFun, 4);
    EXPECT_TRUE(analytics.Contains("LevelRating LevelID=TL_FLOW_Spark"));

    // The tiles fly out, then the overlay covers and the level is cleared behind it.
    ASSERT_TRUE(RunUntil([&] { return !level->IsBuilt(); }, 240));
    ASSERT_TRUE(RunUntil([&] { return !screens->IsTransitioning(); }, 120));
    EXPECT_TRUE(ScreenOn("MasterLevelSelector"));
    EXPECT_EQ(LastMusic(), "MusicLevelSelect");
    EXPECT_EQ(save->currentMasterLevelIndex(), 1) << "the campaign moved on";
}

TEST_F(WholeGame, LosesWhenAnItemThatMustStayIntactBurns) {
    ASSERT_TRUE(PlayLevel(kIntact)) << PathText(path);
    // The candle burns from the start: its report ran the goal check while the level was built behind the
    // overlay, which passed through play before the transition's callback started the intro.
    EXPECT_EQ(PathFrom(eState::ES_GAME_START), (std::vector<eState>{eState::ES_GAME_START, eState::ES_PLAYING,
                                                                    eState::ES_START_PLAYING, eState::ES_PLAYING}))
        << PathText(path);
    EXPECT_EQ(gm->tilesBurningCount[TileDef::eTile::ET_CANDLE], 1);
    EXPECT_FALSE(progress->moveCount->gameObject()->activeSelf()) << "no budget, no move counter";

    Drag(2, 0, eDirection::WEST, 0.2f);
    ASSERT_TRUE(RunUntilState(eState::ES_GAME_OVER, 600)) << PathText(path);
    EXPECT_EQ(gm->tileDestroyedCount[TileDef::eTile::ET_CARDBOARD_BOX], 1);
    EXPECT_EQ(PathFrom(eState::ES_PLAYING).back(), eState::ES_GAME_OVER) << "failed at once, without a delay";
    Frame(30);
    EXPECT_TRUE(ScreenOn("GameOver"));
    EXPECT_EQ(LastMusic(), "MusicFail");
    EXPECT_FALSE(Status(kIntact).levelCompleted);
}

TEST_F(WholeGame, RunsOutOfMovesOnceTheBoardIsQuiet) {
    ASSERT_TRUE(PlayLevel(kBudget)) << PathText(path);
    EXPECT_EQ(MovesShown(), "1") << "a budget without goals is shown";
    Drag(1, 0, eDirection::EAST, 0.2f);
    EXPECT_EQ(MovesShown(), "0");
    ASSERT_TRUE(level->activelyChanging) << "the crate still slides";
    EXPECT_EQ(gm->state, eState::ES_PLAYING);

    // A second push while it slides is refused for want of moves, and the move counter pulses.
    Drag(2, 0, eDirection::EAST, 0.2f);
    EXPECT_EQ(gm->moveCount, 1);
    EXPECT_NE(Item(2, 0), nullptr);
    EXPECT_GT(engine::Tweens::ActiveTweens(), 0);

    ASSERT_TRUE(RunUntilState(eState::ES_NO_MOVES_END, 120)) << PathText(path);
    EXPECT_FALSE(level->activelyChanging);
    int quietFrames = 0;
    ASSERT_TRUE(RunUntil([&] { return gm->state != eState::ES_NO_MOVES_END || (++quietFrames, false); }, 60));
    EXPECT_EQ(gm->state, eState::ES_GAME_OVER);
    // More than noMovesCheckTime (0.1 s) of quiet, at 1/60 s a frame.
    EXPECT_GE(quietFrames, 6);
    EXPECT_LE(quietFrames, 8);
}

TEST_F(WholeGame, AResultScreenTakesOnlyANewTapOnTheBoardAfterHalfASecond) {
    ASSERT_TRUE(PlayLevel(kBudget)) << PathText(path);
    Drag(1, 0, eDirection::EAST, 0.2f);
    const engine::Vector2 board = CellOnScreen(0, 0);
    ASSERT_TRUE(RunUntil([&] { return gm->state == eState::ES_NO_MOVES_END; }, 120));
    // A finger that comes down before the result and stays down is no new tap.
    Press(board);
    ASSERT_TRUE(RunUntilState(eState::ES_GAME_OVER, 60)) << PathText(path);
    Frame(45);
    EXPECT_EQ(gm->state, eState::ES_GAME_OVER) << "a held finger";
    Release(board);

    // Within the first half second nothing is taken: restart the count with a fresh result.
    ASSERT_TRUE(TapButton("GameFlow/Canvas/InGameUIBottom/Restart"));
    ASSERT_TRUE(RunUntilState(eState::ES_PLAYING, 600)) << PathText(path);
    Drag(1, 0, eDirection::EAST, 0.2f);
    ASSERT_TRUE(RunUntilState(eState::ES_GAME_OVER, 120)) << PathText(path);
    Tap(board);
    EXPECT_EQ(gm->state, eState::ES_GAME_OVER) << "a tap within 0.5 s";
    Frame(30);
    ASSERT_GT(gm->stateTime, GameManager::kResultTapDelay);

    // A tap on the goal panel is over the UI.
    engine::Vector2 panel;
    ASSERT_TRUE(ScreenPointOf("GameFlow/Canvas/GameProgress/Panel", panel));
    Tap(panel);
    EXPECT_EQ(gm->state, eState::ES_GAME_OVER) << "a tap over a UI element";
    // The result's banner lies over the pause button: a lost level cannot be paused, and the tap is the
    // banner's, not the board's.
    ASSERT_TRUE(TapButton("GameFlow/Canvas/InGameUIMain/Pause"));
    EXPECT_EQ(gm->state, eState::ES_GAME_OVER) << "a tap on the banner";
    EXPECT_FALSE(gm->paused);

    Tap(board);
    EXPECT_EQ(gm->state, eState::ES_LEVEL_SELECTOR) << PathText(path);
}

TEST_F(WholeGame, RestartBuildsTheLevelAgainWithoutTheFlyIn) {
    ASSERT_TRUE(PlayLevel(kSpark)) << PathText(path);
    Drag(0, 0, eDirection::EAST, 0.2f);
    ASSERT_EQ(gm->moveCount, 1);
    const std::string music = LastMusic();

    ASSERT_TRUE(TapButton("GameFlow/Canvas/InGameUIBottom/Restart"));
    ASSERT_EQ(gm->state, eState::ES_GAME_RESTART);
    EXPECT_FALSE(controls->controlsActive);
    ASSERT_TRUE(RunUntilState(eState::ES_START_PLAYING, 60)) << PathText(path);
    EXPECT_TRUE(gm->restarted);
    EXPECT_EQ(gm->moveCount, 0);
    EXPECT_NE(Item(0, 0), nullptr) << "the flint is back in its cell";
    EXPECT_TRUE(TilesInPlace()) << "no fly-in";
    EXPECT_EQ(LastMusic(), music) << "a restart from play keeps the music";
    // Nothing flies in, so play and the pause button are back once the goal panel has slid down.
    ASSERT_TRUE(RunUntilState(eState::ES_PLAYING, static_cast<int>(0.6f / kFrame))) << PathText(path);
    EXPECT_TRUE(ScreenOn("InGameUIMain"));
    EXPECT_EQ(MovesShown(), "2");
    EXPECT_EQ(Status(kSpark).totalTries, 2);
}

TEST_F(WholeGame, TheOutgoingBoardDoesNotEndARestartedLevel) {
    ASSERT_TRUE(PlayLevel(kIntact)) << PathText(path);
    Drag(2, 0, eDirection::WEST, 0.2f);
    Tile* box = Item(1, 0);
    ASSERT_NE(box, nullptr);
    // Restart just before the box burns out: it is lost while the overlay covers the old board.
    ASSERT_TRUE(RunUntil([&] { return box->isBurning && box->BurnTimeNormalised() > 0.95f; }, 600));
    ASSERT_TRUE(TapButton("GameFlow/Canvas/InGameUIBottom/Restart"));
    ASSERT_EQ(gm->state, eState::ES_GAME_RESTART);
    ASSERT_TRUE(RunUntilState(eState::ES_START_PLAYING, 60)) << PathText(path);
    ASSERT_TRUE(RunUntilState(eState::ES_PLAYING, 600)) << PathText(path);

    const std::vector<eState> restart = PathFrom(eState::ES_GAME_RESTART);
    EXPECT_EQ(std::count(restart.begin(), restart.end(), eState::ES_GAME_OVER), 0) << PathText(restart);
    EXPECT_EQ(gm->tileDestroyedCount.count(TileDef::eTile::ET_CARDBOARD_BOX), 0u) << "the new level lost nothing";
    EXPECT_FALSE(ScreenOn("GameOver"));
    EXPECT_NE(LastMusic(), "MusicFail");
}

} // namespace
