// The state machine's rules in the whole game: timers, pause, the controls, the quiet board, the finishing
// delay, music, the cheat and the skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "FlowFixture.h"
#include "audio/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/CurrencyManager.h"
#include "game/GameControls.h"
#include "game/GameProgressUIManager.h"
#include "game/LevelManager.h"
#include "game/SaveData.h"
#include "puzzle/TileLevel.h"
#include "ui/ScreenManager.h"

namespace {

using eDirection = TileDef::eDirection;
using eTile = TileDef::eTile;

// Brings the whole game to a chosen state through FlowFixture, then drives it by taps and drags,
// or by setting states, counters and flags directly where a rule needs exact timing. The fixture's
// path records the states passed through, which failure messages print and the last test searches.
// Waits are counted in frames of 1/60 s, so Frame(30) is half a second of unpaused play.
class StateMachine : public FlowFixture {
protected:
    // Refers to the entry that GetStatus points at, so the level must have a status in the save
    // data.
    SaveData::LevelStatus& Status(Level index) const {
        return *save->GetStatus(levels->masterLevels.masterLevels[index]->uniqueID);
    }
};

// The timer must first have grown past 0.4 s, or a wrong reset to 0 could go unnoticed. No frame
// runs between the calls and the checks, so the exact comparisons hold and the reset is seen to
// happen inside SetState.
TEST_F(StateMachine, AChangeToTheSameStateKeepsItsTimer) {
    ASSERT_TRUE(PlayLevel(kBurning)) << PathText(path);
    Frame(30);
    const float time = gm->stateTime;
    ASSERT_GT(time, 0.4f);
    gm->SetState(eState::ES_PLAYING);
    EXPECT_EQ(gm->stateTime, time);
    gm->SetState(eState::ES_PLAYING_PRE_SUCCESS);
    EXPECT_EQ(gm->stateTime, 0);
}

TEST_F(StateMachine, EveryChangeResumesAPausedGame) {
    ASSERT_TRUE(PlayLevel(kBurning)) << PathText(path);
    Frame(10);
    // Sounds from the way into the level may still be playing, so the later checks compare with
    // these counts instead of with 1.
    const int selects = SourcesPlaying("ButtonSelect");
    const int cancels = SourcesPlaying("ButtonCancel");
    ASSERT_TRUE(TapButton("GameFlow/Canvas/InGameUIMain/Pause"));
    ASSERT_TRUE(gm->paused);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_EQ(SourcesPlaying("ButtonSelect"), selects + 1);
    const float frozen = gm->stateTime;
    Frame(30);
    EXPECT_EQ(gm->stateTime, frozen) << "the state timer stands still";
    EXPECT_TRUE(ScreenOn("PauseMenu"));
    EXPECT_TRUE(gm->skipLevelButton->activeSelf()) << "a level neither completed nor skipped may be skipped";

    // The button only asks for a restart; the change of state itself lifts the pause and sets the
    // time scale back to 1.
    ASSERT_TRUE(TapButton("GameFlow/Canvas/PauseMenu/Buttons/Restart"));
    EXPECT_EQ(gm->state, eState::ES_GAME_RESTART);
    EXPECT_FALSE(gm->paused);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(SourcesPlaying("ButtonCancel"), cancels + 1) << "resuming plays the cancel sound";
}

TEST_F(StateMachine, TheControlsAreOnOnlyFromAnEntryIntoPlay) {
    ASSERT_TRUE(PlayLevel(kBurning)) << PathText(path);
    struct Row {
        eState to;
        bool on;
    };
    // Out of play and back in through the finishing delay: the controls stay off.
    for (const Row& r : {Row{eState::ES_PLAYING_PRE_SUCCESS, true}, Row{eState::ES_PLAYING, true},
                         Row{eState::ES_NO_MOVES_END, false}, Row{eState::ES_PLAYING_PRE_SUCCESS, false},
                         Row{eState::ES_PLAYING, false}, Row{eState::ES_GAME_OVER, false}}) {
        // The rows run in order on one game, each starting from the state the last one left.
        // ES_PLAYING appears twice with different results: entered from the finishing delay it
        // leaves the controls as they were, on in the second row and off in the fifth, because
        // ES_NO_MOVES_END had switched them off.
        gm->SetState(r.to);
        EXPECT_EQ(controls->controlsActive, r.on) << GameManager::StateName(r.to);
    }
}

TEST_F(StateMachine, NoMovesEndWaitsForTheBoardToStayQuiet) {
    ASSERT_TRUE(PlayLevel(kBudget)) << PathText(path);
    Drag(1, 0, eDirection::EAST, 0.2f);
    ASSERT_TRUE(RunUntilState(eState::ES_NO_MOVES_END, 120)) << PathText(path);
    // The board's own steps are held off, so the test says when it changes.
    level->SetEnabled(false);
    level->activelyChanging = true;
    // Thirty frames are 0.5 s, five times the quiet time needed, so only the changing board can be
    // holding the state back.
    Frame(30);
    EXPECT_EQ(gm->state, eState::ES_NO_MOVES_END);
    EXPECT_EQ(gm->outcome.PhaseTime(), 0) << "each changing frame starts the quiet time again";
    level->activelyChanging = false;
    // Six frames make 0.1 s, exactly the limit, which is not enough; two more bring it to about
    // 0.13 s and the level is lost.
    Frame(6);
    EXPECT_EQ(gm->state, eState::ES_NO_MOVES_END) << "0.1 s of quiet is not more than 0.1 s";
    Frame(2);
    EXPECT_EQ(gm->state, eState::ES_GAME_OVER);
}

TEST_F(StateMachine, AGoalLostInTheFinishingDelayReturnsToPlayWhereTheNextCheckDecides) {
    ASSERT_TRUE(PlayLevel(kIntact)) << PathText(path);
    // The counters are set by hand, so the goal is met and later lost at chosen moments, without
    // waiting for anything to burn.
    gm->tileDestroyedCount[eTile::ET_PAPER_BALL] = 1;
    gm->UpdateAndSuccessCheck();
    ASSERT_EQ(gm->state, eState::ES_PLAYING_PRE_SUCCESS);
    // The intact box is lost during the delay: nothing is checked until the delay has run out.
    gm->tileDestroyedCount[eTile::ET_CARDBOARD_BOX] = 1;
    gm->UpdateAndSuccessCheck();
    EXPECT_EQ(gm->state, eState::ES_PLAYING_PRE_SUCCESS);
    // Waits for whichever state follows, so a direct jump to game over would also end the wait and
    // fail the next check.
    ASSERT_TRUE(RunUntil([&] { return gm->state != eState::ES_PLAYING_PRE_SUCCESS; }, 90));
    EXPECT_EQ(gm->state, eState::ES_PLAYING) << "even though the evaluation failed";
    // The delay was entered from play with the controls on, and coming back leaves them on.
    EXPECT_TRUE(controls->controlsActive);
    gm->UpdateAndSuccessCheck();
    EXPECT_EQ(gm->state, eState::ES_GAME_OVER);
}

TEST_F(StateMachine, InLevelTracksRotateAndARestartKeepsTheTrackUnlessTheLevelWasLost) {
    const std::vector<std::string> tracks = gm->sys->levelsMusic;
    ASSERT_EQ(tracks.size(), 3u);
    ASSERT_TRUE(StartToTitle());
    // Read at the title, before a level starts, since the starting index may be any of the three.
    const int first = gm->levelsMusicIndex;
    ASSERT_GE(first, 0);
    ASSERT_LT(first, 3);
    ASSERT_TRUE(PlayLevel(kBudget)) << PathText(path);
    EXPECT_EQ(LastMusic(), tracks[first]);

    ASSERT_TRUE(TapButton("GameFlow/Canvas/InGameUIBottom/Restart"));
    ASSERT_TRUE(RunUntilState(eState::ES_PLAYING, 600)) << PathText(path);
    EXPECT_EQ(LastMusic(), tracks[first]);

    Drag(1, 0, eDirection::EAST, 0.2f);
    ASSERT_TRUE(RunUntilState(eState::ES_GAME_OVER, 120)) << PathText(path);
    Frame(30);
    ASSERT_TRUE(TapButton("GameFlow/Canvas/InGameUIBottom/Restart"));
    ASSERT_EQ(gm->state, eState::ES_GAME_RESTART);
    // Only the restart after a loss moves on, and it wraps round: from index 2 the next is (2 + 1)
    // % 3 = 0.
    EXPECT_EQ(LastMusic(), tracks[(first + 1) % 3]);
}

TEST_F(StateMachine, NoInLevelTracksIsNoFault) {
    // Works on a copy, so emptying the list leaves the settings object the game loaded as it was.
    auto settings = std::make_shared<SystemVariables>(*gm->sys);
    settings->levelsMusic.clear();
    gm->sys = settings;
    // An index left over from a list of three: with the list empty, any lookup by it would be out
    // of range, and so would a step to the next track.
    gm->levelsMusicIndex = 2;
    ASSERT_TRUE(PlayLevel(kBudget)) << PathText(path);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no in-level music tracks"));
    Drag(1, 0, eDirection::EAST, 0.2f);
    ASSERT_TRUE(RunUntilState(eState::ES_GAME_OVER, 120)) << PathText(path);
    Frame(30);
    ASSERT_TRUE(TapButton("GameFlow/Canvas/InGameUIBottom/Restart"));
    ASSERT_TRUE(RunUntilState(eState::ES_PLAYING, 600)) << PathText(path);
    // The loss played MusicFail, and the restart that would move on to another track finds none,
    // so it stays the last one asked for.
    EXPECT_EQ(LastMusic(), "MusicFail") << "nothing new to play";
}

TEST_F(StateMachine, TheCheatNeitherCountsNorRunsOutOfMoves) {
    ASSERT_TRUE(PlayLevel(kBudget)) << PathText(path);
    gm->cheatActive = true;
    Drag(1, 0, eDirection::EAST, 0.2f);
    Frame(30);
    // The second drag starts in column 2, where the first left the item, and ends with it in
    // column 3. Without the cheat the first drag alone uses up this level's moves.
    Drag(2, 0, eDirection::EAST, 0.2f);
    Frame(60);
    EXPECT_EQ(gm->moveCount, 0);
    EXPECT_NE(Item(3, 0), nullptr);
    EXPECT_EQ(gm->state, eState::ES_PLAYING);
}

TEST_F(StateMachine, ASkipSpendsOneAndLeavesForTheListAfterItsTime) {
    ASSERT_TRUE(PlayLevel(kBudget)) << PathText(path);
    ASSERT_TRUE(TapButton("GameFlow/Canvas/InGameUIMain/Pause"));
    Frame(20);
    ASSERT_TRUE(TapButton("GameFlow/Canvas/PauseMenu/Buttons/Skip"));
    Frame(20);
    ASSERT_TRUE(ScreenOn("SkipConfirm"));
    ASSERT_TRUE(TapButton("GameFlow/Canvas/SkipConfirm/Panel/Yes"));
    ASSERT_EQ(gm->state, eState::ES_GAME_SKIPPED);
    EXPECT_FALSE(gm->paused);
    EXPECT_EQ(CurrencyManager::sInst->GetCurrencyString(CurrencyManager::eCurrencies::EC_SKIPS), "4");
    EXPECT_TRUE(Status(kBudget).levelSkipped);
    EXPECT_FALSE(progress->enabled()) << "the goal panel went with the level";
    // Nothing is tapped after the confirmation; the skipped state runs out by itself, within 200
    // frames or about 3.3 s.
    ASSERT_TRUE(RunUntilState(eState::ES_LEVEL_SELECTOR, 200)) << PathText(path);
}

TEST_F(StateMachine, DragHintsBelongToTheirCampaignLevels) {
    ASSERT_TRUE(PlayLevel(kBudget)) << PathText(path);
    for (const auto& hint : gm->tutorialDrag) EXPECT_FALSE(hint->activeSelf()) << "index 3 has no box to point at";

    // The fifth level's hint is a caption that fades in after two seconds.
    save->SetCurrentMasterLevelIndex(4);
    // The hint follows the saved level index, so the caption can be shown here without starting
    // the fifth level.
    gm->ShowTutorial(true);
    engine::GameObject* caption = gm->tutorialDrag[2].Get();
    ASSERT_TRUE(caption->activeSelf());
    auto* group = caption->GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(group->alpha, 0);
    // 110 frames are about 1.8 s, still inside the two-second wait; 80 more reach about 3.2 s, by
    // when the fade is complete.
    Frame(110);
    EXPECT_EQ(group->alpha, 0);
    Frame(80);
    EXPECT_EQ(group->alpha, 1);
    gm->ShowTutorial(false);
    EXPECT_FALSE(caption->activeSelf());
}

TEST_F(StateMachine, ARatedLevelAsksForNoRatingAndStoresNone) {
    // The rating is stored before play, and the log and analytics are cleared after it, so a
    // LevelRating event found at the end could only come from playing the level.
    save->SetLevelRating(levels->masterLevels.masterLevels[kSpark]->uniqueID, kSpark, 3, 3);
    log.Clear();
    analytics.Clear();
    ASSERT_TRUE(PlayLevel(kSpark)) << PathText(path);
    Drag(0, 0, eDirection::EAST, 0.2f);
    ASSERT_TRUE(RunUntilState(eState::ES_GAME_SUCCESS, 600)) << PathText(path);
    EXPECT_FALSE(gm->levelRatingPanel->activeSelf());
    Frame(40);
    Tap(CellOnScreen(1, 1));
    EXPECT_EQ(gm->state, eState::ES_LEVEL_SELECTOR) << "a tap on the board leaves";
    // With no rating to give, the tap goes from success straight to the list, and ES_PROCEED never
    // enters the path.
    EXPECT_EQ(std::count(path.begin(), path.end(), eState::ES_PROCEED), 0);
    EXPECT_EQ(Status(kSpark).ratingFun, 3);
    EXPECT_FALSE(analytics.Contains("LevelRating"));
}

} // namespace
