// The player's controls: from a press on an item to at most one move request, in the whole game.
#include <gtest/gtest.h>

#include <memory>

#include "FlowFixture.h"
#include "audio/SoundManager.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "game/GameControls.h"
#include "game/LevelManager.h"
#include "puzzle/Tile.h"
#include "puzzle/TileLevel.h"
#include "ui/ScreenManager.h"
#include "ui/ToggleButton.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using eDirection = TileDef::eDirection;

// Simulated fingers drive the running game, and the checks read back whether a press is held, how
// many moves were counted and where items stand. A press on a movable item sets pressedTileValid;
// a later finger move or the release measures the drag in inches and, once it reaches the
// threshold, asks for one push, which ends the press. The first two tests call the conversions
// directly, while the Controls fixture replays gestures on a one-row board with a candle at (0, 0)
// and a paper ball at (2, 0). The last tests call the button handlers and sound toggles without
// any finger.
TEST(DragDirection, TheMainAxisOfTheDragWinsAndTiesGoVertical) {
    struct Row {
        Vector2 inches;
        float threshold;
        Vector3 push;
    };
    // Screen y grows upwards while board z grows southwards, so an upward drag gives a push with z
    // = -1. The zero vector means that the drag asks for no push.
    const Vector3 none = Vector3::Zero(), east(1, 0, 0), west(-1, 0, 0), north(0, 0, -1), south(0, 0, 1);
    // The longer axis decides: (-0.3, 0.2) goes west because 0.3 exceeds 0.2, while (0.2, -0.2) is
    // a tie and goes south by the sign of y. A y of exactly 0 on the vertical axis counts as
    // south, which is why the motionless rows expect south and not none.
    for (const Row& r :
         {Row{{0.3f, 0.1f}, 0.1f, east}, Row{{-0.3f, 0.2f}, 0.1f, west}, Row{{0.1f, 0.3f}, 0.1f, north},
          Row{{0.0f, -0.2f}, 0.1f, south}, Row{{0.2f, 0.2f}, 0.1f, north}, Row{{0.2f, -0.2f}, 0.1f, south},
          Row{{-0.2f, 0.2f}, 0.1f, north}, Row{{0.06f, 0.08f}, 0.1f, north}, // exactly the threshold long: it passes
          Row{{0.05f, 0.0f}, 0.1f, none},                                    // short
          Row{{0.0f, 0.0f}, 0.0f, south}, // a threshold of 0 moves without any movement
          Row{{0.0f, 0.0f}, -1.0f, south}}) {
        EXPECT_EQ(GameControls::DragDirection(r.inches, r.threshold), r.push)
            << "(" << r.inches.x << ", " << r.inches.y << ") against " << r.threshold;
    }
}

// A density of 0 would leave no way to turn pixels into inches, so 70 stands in for it; a reported
// density passes through unchanged. The pixel distances in the drag tests below rest on this 70.
TEST(DragDirection, AScreenWithoutADensityCountsAs70DotsPerInch) {
    EXPECT_EQ(GameControls::DpiScalerFor(0), 70);
    EXPECT_EQ(GameControls::DpiScalerFor(160), 160);
}

class Controls : public FlowFixture {
protected:
    // The paper ball of the burning level stands at (2, 0) with room on both sides.
    void SetUp() override {
        // The base fixture has to be set up before a level can be played. A fatal failure here
        // makes the test framework skip the test body, so the tests can rely on a running level.
        FlowFixture::SetUp();
        ASSERT_TRUE(PlayLevel(kBurning)) << PathText(path);
    }
    // Puts the ball back at (2, 0) and the move count back to 0, so that each row of a table
    // starts alike. The closing frame lets the new board run once before a finger touches it.
    void Rebuild() {
        gm->ResetLevelCounters();
        level->CreateLevel(levels->currentLevel);
        Frame();
    }
    // Works on a copy of the settings handed to the controls alone, so the game manager's own
    // settings keep their thresholds. The first value applies while the finger is down, the second
    // when it lifts.
    void UseThresholds(float held, float released) {
        auto settings = std::make_shared<SystemVariables>(*gm->sys);
        settings->dragThreshold = held;
        settings->minDragThreshold = released;
        controls->sys = settings;
    }
};

TEST_F(Controls, ADragMovesOnceItIsLongEnoughInInches) {
    ASSERT_EQ(controls->dpiScaler, 70) << "the headless screen reports no density";
    struct Row {
        const char* name;
        float held, released; // thresholds, inches
        float heldPixels;     // east of the press, where the finger is then lifted
        bool movesWhileHeld, movesOnRelease;
    };
    // At 70 pixels per inch, 6 pixels are about 0.086 inches and miss a threshold of 0.1, while 7
    // pixels are exactly 0.1 and pass. The flick rows travel 10 pixels, about 0.143 inches: too
    // short for the held threshold of 0.5, but enough for a release threshold of 0.1 and not for
    // 0.2.
    for (const Row& r :
         {Row{"ShortOfTheThreshold", 0.1f, 0.1f, 6, false, false}, Row{"AtTheThreshold", 0.1f, 0.1f, 7, true, true},
          Row{"AFlickMovesOnRelease", 0.5f, 0.1f, 10, false, true}, Row{"AFlickTooShort", 0.5f, 0.2f, 10, false, false},
          Row{"HeldFarOnlyOnce", 0.1f, 0.1f, 40, true, true}}) {
        SCOPED_TRACE(r.name);
        Rebuild();
        UseThresholds(r.held, r.released);
        const Vector2 from = CellOnScreen(2, 0);
        Press(from);
        EXPECT_TRUE(controls->pressedTileValid);
        MoveTo(from + Vector2(r.heldPixels, 0));
        EXPECT_EQ(gm->moveCount, r.movesWhileHeld ? 1 : 0);
        // Holding on further asks for nothing more.
        if (r.movesWhileHeld) MoveTo(from + Vector2(2 * r.heldPixels, 0));
        // The finger lifts at the row's own distance, so in the rows that already moved the
        // release is long enough too, and only the ended press keeps the count at 1.
        Release(from + Vector2(r.heldPixels, 0));
        EXPECT_EQ(gm->moveCount, r.movesOnRelease ? 1 : 0) << "one press, at most one move";
        EXPECT_EQ(Item(3, 0) != nullptr, r.movesOnRelease);
        EXPECT_FALSE(controls->pressedTileValid);
    }
}

TEST_F(Controls, AZeroThresholdAsksForAPushSouthWithoutMovement) {
    UseThresholds(0, 0);
    Press(CellOnScreen(2, 0));
    // A move to the same point gives a drag of length 0, which reaches a threshold of 0 and
    // resolves to south. The cleared press shows that the request was made, and the unchanged
    // count that refused pushes are not counted as moves.
    MoveTo(CellOnScreen(2, 0));
    // The south of a one-row board is no place to go: the request was made and refused.
    EXPECT_FALSE(controls->pressedTileValid);
    EXPECT_EQ(gm->moveCount, 0);
    EXPECT_NE(Item(2, 0), nullptr);
}

TEST_F(Controls, ASecondFingerNeitherPressesNorDragsNorReleases) {
    const Vector2 paper = CellOnScreen(2, 0);
    const Vector2 elsewhere = CellOnScreen(1, 0);
    // Finger 7 goes down first and becomes the one the controls follow, so finger 8 is ignored
    // even though it lands on the ball and travels 40 pixels.
    engine::Input::FingerDown(7, elsewhere);
    Frame();
    engine::Input::FingerDown(8, paper);
    Frame();
    EXPECT_FALSE(controls->pressedTileValid);
    engine::Input::FingerMove(8, paper + Vector2(40, 0));
    Frame();
    engine::Input::FingerUp(8, paper + Vector2(40, 0));
    Frame();
    EXPECT_EQ(gm->moveCount, 0);
    // Finger 7 must lift before the next part, or the press on the ball would itself come from a
    // second finger.
    engine::Input::FingerUp(7, elsewhere);
    Frame();

    // The first finger presses; a second finger's release leaves that press waiting for its drag.
    Press(paper);
    engine::Input::FingerDown(9, elsewhere);
    Frame();
    engine::Input::FingerUp(9, elsewhere);
    Frame();
    EXPECT_TRUE(controls->pressedTileValid);
    MoveTo(paper + Vector2(20, 0));
    Release(paper + Vector2(20, 0));
    EXPECT_EQ(gm->moveCount, 1);
}

TEST_F(Controls, APauseEndsThePressAndNothingIsTakenWhilePaused) {
    const Vector2 paper = CellOnScreen(2, 0);
    Press(paper);
    ASSERT_TRUE(controls->pressedTileValid);
    gm->PauseGame(true);
    // The move also runs a frame while paused, and it is in that frame that the controls drop the
    // press.
    MoveTo(paper + Vector2(40, 0));
    EXPECT_FALSE(controls->pressedTileValid) << "the press ended with the pause";
    gm->PauseGame(false);
    // The same finger drags on after the pause: without a new press nothing moves.
    MoveTo(paper + Vector2(80, 0));
    Release(paper + Vector2(80, 0));
    EXPECT_EQ(gm->moveCount, 0);

    gm->PauseGame(true);
    Press(paper);
    EXPECT_FALSE(controls->pressedTileValid) << "nor is a press taken while paused";
    Release(paper);
    gm->PauseGame(false);

    // Switching the controls off refuses presses as a pause does, but here the game is running, so
    // this checks the switch by itself.
    controls->SetControls(false);
    Press(paper);
    EXPECT_FALSE(controls->pressedTileValid);
    Release(paper + Vector2(40, 0));
    EXPECT_EQ(gm->moveCount, 0);
}

TEST_F(Controls, ADragResumedAfterAPauseFromAnEmptyCellPushesNothing) {
    const Vector2 paper = CellOnScreen(2, 0);
    Press(paper);
    gm->PauseGame(true);
    Release(paper); // lifted while the pause menu shows
    gm->PauseGame(false);
    // A new drag from the empty cell east of the ball, eastwards: the ball's old press must not push it.
    const Vector2 empty = CellOnScreen(3, 0);
    // If the press from before the pause had survived, this 40 pixel drag would push the ball from
    // (2, 0) into the free cell (3, 0), although the finger never touched it this time.
    Press(empty);
    MoveTo(empty + Vector2(40, 0));
    Release(empty + Vector2(40, 0));
    EXPECT_EQ(gm->moveCount, 0);
    EXPECT_NE(Item(2, 0), nullptr) << "the paper ball stayed where it was";
}

TEST_F(Controls, OnlyMovableItemsArePressedAndBurningOnesHurtUnlessListed) {
    // The candle burns and may be dragged while it burns.
    Press(CellOnScreen(0, 0));
    EXPECT_TRUE(controls->pressedTileValid);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Touched: tiles/Candle.json"));
    Release(CellOnScreen(0, 0));

    // The paper ball, once alight, may not.
    Drag(2, 0, eDirection::WEST, 0.2f);
    Tile* paper = Item(1, 0);
    ASSERT_NE(paper, nullptr);
    ASSERT_TRUE(RunUntil([&] { return paper->isBurning; }, 120));
    // Without this check a refused press could just as well come from controls that had been
    // switched off when the level was decided.
    ASSERT_TRUE(controls->controlsActive) << "the finishing delay still takes moves";
    for (int touch = 0; touch < 2; ++touch) {
        // Hides the effect before each touch, so the second round proves that it is shown again
        // and not merely left over.
        screens->HideScreenSingle("HurtFX", false, true);
        Press(CellOnScreen(1, 0));
        EXPECT_FALSE(controls->pressedTileValid);
        EXPECT_TRUE(ScreenOn("HurtFX")) << "touch " << touch;
        Release(CellOnScreen(1, 0));
    }

    // An empty cell presses nothing.
    Press(CellOnScreen(3, 0));
    EXPECT_FALSE(controls->pressedTileValid);
    Release(CellOnScreen(3, 0));
}

TEST_F(Controls, AMaskInFrontOfTheBoardHidesIt) {
    const Vector2 paper = CellOnScreen(2, 0);
    // A collider of another layer is not queried; one tagged "ClickMask" ends the walk.
    engine::GameObject* other = engine::GameObject::Create("Other");
    other->transform()->SetPosition(Vector3(0, 0, -5));
    other->AddComponent<engine::BoxCollider2D>()->size = Vector2(50, 50);
    Press(paper);
    EXPECT_TRUE(controls->pressedTileValid);
    Release(paper);

    engine::GameObject* mask = engine::GameObject::Create("Mask");
    mask->SetTag("ClickMask");
    mask->SetLayer(8);
    mask->transform()->SetPosition(Vector3(0, 0, -5));
    mask->AddComponent<engine::BoxCollider2D>()->size = Vector2(50, 50);
    Press(paper);
    EXPECT_FALSE(controls->pressedTileValid);
    Release(paper + Vector2(40, 0));
    EXPECT_EQ(gm->moveCount, 0);
}

TEST_F(Controls, StateChangingButtonsWaitForTheTransition) {
    screens->transitioning = true;
    // The flag is set by hand, so no real transition can end midway. Each of the six handlers
    // would otherwise be able to leave ES_PLAYING.
    for (void (GameControls::*handler)() :
         {&GameControls::OnRestart, &GameControls::OnExitLevel, &GameControls::OnProceed, &GameControls::OnPlay,
          &GameControls::SetMasterLevels, &GameControls::OnLevels})
        (controls->*handler)();
    EXPECT_EQ(gm->state, eState::ES_PLAYING);
    controls->OnPause();
    EXPECT_TRUE(gm->paused) << "pausing is not held back";
    // A second call resumes the game, so the restart below starts from an unpaused level, and its
    // success shows that the flag alone was holding it back.
    controls->OnPause();
    screens->transitioning = false;
    controls->OnRestart();
    EXPECT_EQ(gm->state, eState::ES_GAME_RESTART);
}

TEST_F(Controls, SoundTogglesFollowTheSwitchesAndStoreThem) {
    // The toggle shows its state by activating one of two child objects, so both must exist before
    // it is initialised or switched.
    auto makeToggle = [](const char* name) {
        engine::GameObject* obj = engine::GameObject::Create(name);
        auto* toggle = obj->AddComponent<ToggleButton>();
        toggle->buttonOn = engine::GameObject::Create("On", obj->transform());
        toggle->buttonOff = engine::GameObject::Create("Off", obj->transform());
        return toggle;
    };
    ToggleButton* effects = makeToggle("Effects");
    ToggleButton* effectsToo = makeToggle("EffectsToo");
    ToggleButton* music = makeToggle("Music");
    controls->soundToggleSFX = {effects, effectsToo};
    controls->soundToggleMusic = {music};
    // Has to follow the filling of both lists, since it brings the listed toggles in line with the
    // current sound switches.
    controls->InitialiseSoundButtons();
    EXPECT_TRUE(effects->isOn);
    EXPECT_TRUE(effects->buttonOn->activeSelf());

    effects->OnToggle();
    EXPECT_FALSE(SoundManager::soundModeSFX());
    EXPECT_TRUE(SoundManager::soundModeMusic());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SAVE_SOUND_SFX", -1), 0);
    EXPECT_FALSE(effectsToo->isOn) << "every effects toggle shows the switch";
    EXPECT_TRUE(effectsToo->buttonOff->activeSelf());
    EXPECT_TRUE(music->isOn);

    music->OnToggle();
    EXPECT_FALSE(SoundManager::soundModeMusic());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SAVE_SOUND_MUSIC", -1), 0);
    EXPECT_TRUE(music->buttonOff->activeSelf());
}

} // namespace
